/*
 * Runs the game in a real window: SDL supplies input, timing, drawing and sound, librsvg and cairo
 * rasterise pictures, and SDL_ttf renders lines of text. The factory at the end starts the
 * libraries and hands window and renderer to the backend, whose destructor releases them. Each
 * render walks the scene tree from its roots, composing every object's placement from its
 * parent's, and ends in triangles. Costly results such as textures, fonts and clips are kept in
 * maps between frames. Scene coordinates start at the canvas centre with y up, SDL's at the top
 * left with y down.
 */
#include "engine/backends/sdl.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <map>
#include <vector>

#include "engine/assets.h"
#include "engine/log.h"
#include "engine/text_layout.h"
#include "engine/ui.h"
#include "engine/utf8.h"

namespace engine {
namespace {

constexpr float kCanvasW = 1280, kCanvasH = 720;

// ---- sound --------------------------------------------------------------------------------

class SdlAudio : public AudioDevice {
public:
    SdlAudio(std::filesystem::path sounds, bool ok) : sounds_(std::move(sounds)), ok_(ok) {}
    ~SdlAudio() override { close(); }
    // Stops everything and frees the clips; must run before the mixer closes.
    void close() {
        // A second call returns here: the backend closes the audio itself, and this object's
        // destructor follows when the mixer is already gone.
        if (!ok_) return;
        // Halting comes first, so no channel is still reading a chunk when it is freed.
        Mix_HaltChannel(-1);
        for (auto& [name, chunk] : chunks_)
            if (chunk) Mix_FreeChunk(chunk);
        chunks_.clear();
        channel_.clear();
        owner_.clear();
        ok_ = false;
    }
    void play(std::uint64_t source, const std::string& clip, float volume, bool loop) override {
        // The old sound is cut even when the new clip turns out to be missing.
        stop(source);
        if (!ok_) return;
        Mix_Chunk* chunk = load(clip);
        if (!chunk) return;
        int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (ch < 0) {
            // Every channel busy: make more rather than cutting another source.
            Mix_AllocateChannels(Mix_AllocateChannels(-1) * 2);
            ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        }
        if (ch < 0) return;
        // Volume 0 to 1 becomes SDL_mixer's 0 to 128, so 0.5 gives 64. It is set on each play
        // because the channel may still carry its last user's volume.
        Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
        channel_[source] = ch;
        owner_[ch] = source;
    }
    void stop(std::uint64_t source) override {
        if (int ch = channelOf(source); ch >= 0) Mix_HaltChannel(ch);
        channel_.erase(source);
    }
    void setVolume(std::uint64_t source, float volume) override {
        if (int ch = channelOf(source); ch >= 0)
            Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    }
    bool playing(std::uint64_t source) const override {
        int ch = channelOf(source);
        return ch >= 0 && Mix_Playing(ch);
    }

private:
    // Checks the two maps against each other, since the mixer reuses a channel once its clip has
    // ended. If source 7 finished on channel 3 and source 9 then got channel 3, channel_[7] is
    // still 3 but owner_[3] is 9, so 7 gets -1 and cannot stop or change the sound of 9.
    int channelOf(std::uint64_t source) const {
        if (!ok_) return -1;
        auto it = channel_.find(source);
        if (it == channel_.end()) return -1;
        auto o = owner_.find(it->second);
        return o != owner_.end() && o->second == source ? it->second : -1;
    }
    Mix_Chunk* load(const std::string& clip) {
        if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
        Mix_Chunk* chunk = nullptr;
        if (clip.find('/') == std::string::npos && clip.find("..") == std::string::npos) {
            for (const char* ext : {".wav", ".ogg"}) {
                std::filesystem::path p = sounds_ / (clip + ext);
                std::error_code ec;
                if (!std::filesystem::is_regular_file(p, ec)) continue;
                chunk = Mix_LoadWAV(p.c_str());
                if (!chunk) debugLog("sound \"" + clip + "\" could not be read: " + Mix_GetError());
                break;
            }
        }
        chunks_[clip] = chunk;  // a missing clip was logged by Assets; no retry every play
        return chunk;
    }
    std::filesystem::path sounds_;
    // False when no device was opened, and again after close(); while it is false no mixer
    // function is reached.
    bool ok_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::uint64_t, int> channel_;
    std::map<int, std::uint64_t> owner_;
};

// ---- drawing helpers ----------------------------------------------------------------------

struct World {
    Vec3 pos;
    Vec3 scale{1, 1, 1};
    float rot = 0;
};

// Places a child in its parent's space: the local position is scaled, turned by the parent's
// rotation, then added to the parent's position. With a parent turned 90 degrees and scaled by 2,
// a child at (10, 0) lands at (0, 20) from the parent. Scales multiply and z rotations add.
World compose(const World& p, const GameObject& o) {
    Vec3 l{o.localPosition.x * p.scale.x, o.localPosition.y * p.scale.y, o.localPosition.z * p.scale.z};
    float r = p.rot * 3.14159265358979f / 180.0f;
    Vec3 rl{l.x * std::cos(r) - l.y * std::sin(r), l.x * std::sin(r) + l.y * std::cos(r), l.z};
    return World{p.pos + rl,
                 {p.scale.x * o.localScale.x, p.scale.y * o.localScale.y, p.scale.z * o.localScale.z},
                 p.rot + o.localRotation.z};
}

SDL_Color toSdl(Color c) {
    auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return SDL_Color{b(c.r), b(c.g), b(c.b), b(c.a)};
}

// An object's drawing frame: centre, half extents (scaled) and rotation, in canvas units.
struct Frame {
    float cx, cy, hw, hh, rot;
    float flipX = 1;  // -1 for a negative world x scale: the picture is drawn mirrored
    // Canvas point (local x, y measured from the centre, y up) to renderer point (y down).
    SDL_FPoint at(float lx, float ly) const {
        // Mirroring comes before the turn, so it is about the object's own vertical axis and not
        // the screen's.
        lx *= flipX;
        float r = rot * 3.14159265358979f / 180.0f;
        float x = cx + lx * std::cos(r) - ly * std::sin(r);
        float y = cy + lx * std::sin(r) + ly * std::cos(r);
        // Canvas (0, 0) becomes (640, 360), and (100, 50) becomes (740, 310).
        return SDL_FPoint{kCanvasW / 2 + x, kCanvasH / 2 - y};
    }
};

struct Picture {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    std::uint64_t used = 0;
};

// ---- the backend --------------------------------------------------------------------------

class SdlBackend : public Backend {
public:
    SdlBackend(const Settings& s, SDL_Window* win, SDL_Renderer* ren, bool audioOk)
        : assets_(s.assetsDir, s.soundsDir), window_(win), renderer_(ren), audio_(s.soundsDir, audioOk), audioOk_(audioOk) {
        last_ = SDL_GetPerformanceCounter();
    }
    ~SdlBackend() override {
        // The order matters: textures go before their renderer, the renderer before its window,
        // fonts before TTF_Quit() and clips before Mix_CloseAudio(). Members are destroyed only
        // after this body, so audio_ has to be closed by hand.
        for (auto& [k, t] : texts_) SDL_DestroyTexture(t.tex);
        for (auto& [k, list] : pictures_)
            for (auto& p : list) SDL_DestroyTexture(p.tex);
        for (auto& [k, h] : svgs_)
            if (h) g_object_unref(h);
        for (auto& [k, f] : fonts_)
            if (f) TTF_CloseFont(f);
        SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        audio_.close();
        if (audioOk_) Mix_CloseAudio();
        TTF_Quit();
        SDL_Quit();
    }

    bool headless() const override { return false; }

    bool pumpEvents(Runtime& rt) override {
        bool open = true;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT: open = false; break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.button == SDL_BUTTON_LEFT) rt.click(toCanvas(e.button.x, e.button.y));
                    break;
                case SDL_MOUSEWHEEL: {
                    // SDL has already converted button events to logical coordinates, but
                    // SDL_GetMouseState() gives window coordinates, so the pointer is converted
                    // before toCanvas().
                    int mx = 0, my = 0;
                    SDL_GetMouseState(&mx, &my);
                    float lx = 0, ly = 0;
                    SDL_RenderWindowToLogical(renderer_, mx, my, &lx, &ly);
                    rt.scroll(toCanvas(lx, ly), static_cast<float>(e.wheel.y));
                    break;
                }
                case SDL_TEXTINPUT:
                    for (const std::string& c : utf8::chars(e.text.text))
                        rt.keyPressed(KeyPress{KeyPress::Character, c, false});
                    break;
                case SDL_KEYDOWN:
                    // Only keys that yield no text event are taken here; letters come through
                    // SDL_TEXTINPUT and would otherwise be reported twice.
                    if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)
                        rt.keyPressed(KeyPress{KeyPress::Enter, {}, false});
                    else if (e.key.keysym.sym == SDLK_BACKSPACE)
                        rt.keyPressed(KeyPress{KeyPress::Backspace, {}, false});
                    break;
                default: break;
            }
        }
        return open;
    }

    double frameDuration() override {
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
        last_ = now;
        // A stall (window dragged, debugger) must not make objects jump across the screen.
        return std::clamp(dt, 1.0 / 240.0, 0.1);
    }

    void present(Runtime& rt) override {
        render(rt);
        SDL_RenderPresent(renderer_);
        ++frame_;
        // Eviction waits until the drawing is done, when no pointer from lineTexture() is in use.
        if (frame_ % 120 == 0) evict();
        // Without vsync (a virtual display) keep to about 60 frames a second.
        Uint64 now = SDL_GetPerformanceCounter();
        double spent = static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
        if (spent < 1.0 / 60.0) SDL_Delay(static_cast<Uint32>((1.0 / 60.0 - spent) * 1000));
    }

    AudioDevice& audio() override { return audio_; }

    std::string screenshot(Runtime& rt, const std::string& path) override {
        render(rt);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        SDL_RenderSetLogicalSize(renderer_, 0, 0);  // read real pixels, the whole output
        std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * h * 4);
        int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4);
        // Restored before the error check, so a failed read does not leave later frames without
        // their logical size.
        SDL_RenderSetLogicalSize(renderer_, static_cast<int>(kCanvasW), static_cast<int>(kCanvasH));
        if (rc != 0) return std::string("could not read the window: ") + SDL_GetError();
        // Both formats hold a pixel as one 32-bit word with red above green above blue. RGB24
        // ignores the top byte, so the window's alpha does not reach the PNG. The surface borrows
        // the vector's memory, which must outlive it.
        cairo_surface_t* surf = cairo_image_surface_create_for_data(pixels.data(), CAIRO_FORMAT_RGB24, w, h, w * 4);
        cairo_status_t st = cairo_surface_write_to_png(surf, path.c_str());
        cairo_surface_destroy(surf);
        if (st != CAIRO_STATUS_SUCCESS) return "could not write \"" + path + "\": " + cairo_status_to_string(st);
        return "";
    }

private:
    // Takes a logical point, measured from the top left: (0, 0) gives (-640, 360).
    static Vec2 toCanvas(float lx, float ly) { return {lx - kCanvasW / 2, kCanvasH / 2 - ly}; }

    // Output pixels per canvas unit. The smaller ratio counts because the logical size keeps its
    // proportions and leaves bars: an output of 1920×1440 gives min(1.5, 2) = 1.5. The floor of
    // 0.1 keeps drawInput() from dividing by 0.
    float pixelScale() const {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        return std::max(0.1f, std::min(w / kCanvasW, h / kCanvasH));
    }

    void render(Runtime& rt) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        scale_ = pixelScale();
        now_ = rt.time();
        focused_ = rt.focusedInput();
        layouter_ = &rt.textLayout();
        SDL_Rect all{0, 0, static_cast<int>(kCanvasW), static_cast<int>(kCanvasH)};
        for (GameObject* r : rt.scene().roots()) draw(*r, World{}, all);
        SDL_RenderSetClipRect(renderer_, nullptr);
    }

    // Draws an object, then its children over it. An inactive or destroyed object hides its whole
    // subtree. `clip` is a copy: what a scroll view narrows here holds for its children and not
    // for its siblings.
    void draw(GameObject& o, const World& parent, SDL_Rect clip) {
        if (!o.activeSelf() || o.destroyed()) return;
        World w = compose(parent, o);
        Frame f{w.pos.x, w.pos.y, std::abs(o.size.x * w.scale.x) / 2, std::abs(o.size.y * w.scale.y) / 2, w.rot,
                w.scale.x < 0 ? -1.0f : 1.0f};
        // Set for each object, since the subtree drawn before it may have left a narrower one.
        SDL_RenderSetClipRect(renderer_, &clip);
        const Button* button = o.getOrNull<Button>();
        bool dim = button && !button->interactable;
        for (const auto& c : o.components()) {
            if (!c->enabled) continue;
            if (auto* img = dynamic_cast<Image*>(c.get())) drawImage(*img, f, dim);
            else if (auto* txt = dynamic_cast<Text*>(c.get())) drawLayout(layouter_->layout(*txt), txt->color, txt->bold, f);
            else if (auto* in = dynamic_cast<InputField*>(c.get())) drawInput(*in, f);
            else if (auto* p = dynamic_cast<Particles*>(c.get())) drawParticles(*p, f);
        }
        if (auto* sv = o.getOrNull<ScrollView>(); sv && sv->enabled) {
            // Two opposite corners give the view's rectangle in renderer coordinates: 300×200 at
            // the canvas centre becomes x 490, y 260, 300 wide, 200 high. The view's own
            // components are already drawn by now, under the outer clip alone.
            SDL_FPoint a = f.at(-f.hw, f.hh), b = f.at(f.hw, -f.hh);
            SDL_Rect own{static_cast<int>(std::floor(std::min(a.x, b.x))), static_cast<int>(std::floor(std::min(a.y, b.y))),
                         static_cast<int>(std::ceil(std::abs(b.x - a.x))), static_cast<int>(std::ceil(std::abs(b.y - a.y)))};
            SDL_Rect both;
            // Intersecting keeps a nested view inside the outer one; with no overlap the children
            // are not visited at all.
            if (!SDL_IntersectRect(&clip, &own, &both)) return;
            clip = both;
        }
        for (GameObject* c : o.children()) draw(*c, w, clip);
    }

    // Draws the part [lx0, lx1] × [ly0, ly1] of a frame with texture coordinates [u0, u1] × [v0, v1]
    // (v down); a texture coordinate beyond 0..1 wraps, so the quad is split where it does.
    void quad(SDL_Texture* tex, const Frame& f, float lx0, float ly0, float lx1, float ly1, float u0, float v0, float u1,
              float v1, SDL_Color col) {
        // Cuts a range at each whole number strictly inside it: 0.25 to 1.25 gives 0.25, 1, 1.25,
        // and 0 to 1 stays whole. For a falling range the inner cuts are sorted downwards, so the
        // pieces still run from a to b.
        auto splitAt = [](float a, float b) {
            std::vector<float> cuts{a};
            for (float k = std::floor(std::min(a, b)) + 1; k < std::max(a, b); k += 1) cuts.push_back(k);
            cuts.push_back(b);
            if (a > b) std::sort(cuts.begin() + 1, cuts.end() - 1, std::greater<float>());
            return cuts;
        };
        std::vector<float> us = tex ? splitAt(u0, u1) : std::vector<float>{u0, u1};
        std::vector<float> vs = tex ? splitAt(v0, v1) : std::vector<float>{v0, v1};
        for (std::size_t i = 0; i + 1 < us.size(); ++i)
            for (std::size_t j = 0; j + 1 < vs.size(); ++j) {
                auto lx = [&](float u) { return u1 == u0 ? lx0 : lx0 + (lx1 - lx0) * (u - u0) / (u1 - u0); };
                auto ly = [&](float v) { return v1 == v0 ? ly0 : ly0 + (ly1 - ly0) * (v - v0) / (v1 - v0); };
                // Each piece is shifted by whole units into 0..1: of 0.25 to 1.25 the first piece
                // stays 0.25 to 1, and the second, 1 to 1.25, becomes 0 to 0.25. The base comes
                // from the lower end, so a piece ending at 1 is not folded to 0.
                float base_u = std::floor(std::min(us[i], us[i + 1]));
                float base_v = std::floor(std::min(vs[j], vs[j + 1]));
                float a = us[i], b = us[i + 1], c = vs[j], d = vs[j + 1];
                SDL_Vertex vx[4] = {
                    {f.at(lx(a), ly(c)), col, {a - base_u, c - base_v}},
                    {f.at(lx(b), ly(c)), col, {b - base_u, c - base_v}},
                    {f.at(lx(b), ly(d)), col, {b - base_u, d - base_v}},
                    {f.at(lx(a), ly(d)), col, {a - base_u, d - base_v}},
                };
                const int idx[6] = {0, 1, 2, 0, 2, 3};
                SDL_RenderGeometry(renderer_, tex, vx, 4, idx, 6);
            }
    }

    void drawImage(const Image& img, const Frame& f, bool dim) {
        Color c = img.color;
        // Greyed and darker but opaque: what flies behind a dimmed button must not show through.
        if (dim) {
            const float grey = (c.r + c.g + c.b) / 3;
            // Half-way to the average grey, then down to 60 percent. Pure red, with grey 1/3,
            // becomes (0.4, 0.1, 0.1).
            c = {(c.r + grey) * 0.3f, (c.g + grey) * 0.3f, (c.b + grey) * 0.3f, c.a};
        }
        SDL_Color col = toSdl(c);
        if (col.a == 0 || f.hw <= 0 || f.hh <= 0) return;
        // An empty picture name leaves this null, which draws a plain coloured rectangle; a name
        // without a usable picture draws nothing.
        SDL_Texture* tex = nullptr;
        if (!img.picture.empty()) {
            tex = picture(img.picture, f.hw * 2 * scale_, f.hh * 2 * scale_);
            if (!tex) return;
        }
        float fill = std::clamp(img.fillAmount, 0.0f, 1.0f);
        if (fill <= 0) return;
        // v runs down while the offset's y runs up, hence the sign.
        float ou = img.textureOffset.x, ov = -img.textureOffset.y;
        if (img.fillMethod == FillMethod::Radial && fill < 1) {
            drawRadial(tex, f, fill, col);
        } else if (img.fillMethod == FillMethod::Vertical) {
            // From the bottom: the lower `fill` of the picture.
            float top = -f.hh + 2 * f.hh * fill;
            // With fill 0.25 and hh 50 the top edge is at -25 and v starts at 0.75, so the picture
            // is uncovered rather than squeezed.
            quad(tex, f, -f.hw, top, f.hw, -f.hh, ou, ov + (1 - fill), ou + 1, ov + 1, col);
        } else {
            float right = -f.hw + 2 * f.hw * fill;
            quad(tex, f, -f.hw, f.hh, right, -f.hh, ou, ov, ou + fill, ov + 1, col);
        }
    }

    // Clockwise from the top: a fan from the centre to the rectangle's edge.
    void drawRadial(SDL_Texture* tex, const Frame& f, float fill, SDL_Color col) {
        const int steps = std::max(2, static_cast<int>(std::ceil(64 * fill)));
        std::vector<SDL_Vertex> v;
        auto edge = [&](float theta) {
            float dx = std::sin(theta), dy = std::cos(theta);
            // Distance along the ray to the nearer side. With hw 100 and hh 50 at 45 degrees,
            // min(141.4, 70.7) gives the point (50, 50) on the top edge. A ray parallel to a side
            // would divide by almost zero, so that side counts as very far away.
            float t = std::min(std::abs(dx) > 1e-6f ? f.hw / std::abs(dx) : 1e30f,
                               std::abs(dy) > 1e-6f ? f.hh / std::abs(dy) : 1e30f);
            float lx = dx * t, ly = dy * t;
            return SDL_Vertex{f.at(lx, ly), col, {(lx + f.hw) / (2 * f.hw), (f.hh - ly) / (2 * f.hh)}};
        };
        v.push_back(SDL_Vertex{f.at(0, 0), col, {0.5f, 0.5f}});
        for (int i = 0; i <= steps; ++i) v.push_back(edge(2 * 3.14159265f * fill * static_cast<float>(i) / steps));
        std::vector<int> idx;
        for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
        SDL_RenderGeometry(renderer_, tex, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
    }

    // Draws laid-out lines: each line rendered at the layout's size and drawn over exactly the
    // layout's width, so hinting never carries a line out of its box.
    void drawLayout(const TextLayout& l, Color color, bool bold, const Frame& f) {
        if (color.a <= 0) return;
        const int px = std::max(4, static_cast<int>(std::lround(l.size * scale_)));
        for (const TextLine& line : l.lines) {
            if (line.text.empty() || line.width <= 0 || l.lineHeight <= 0) continue;
            Picture* t = lineTexture(line.text, px, bold);
            if (!t) continue;
            quad(t->tex, f, line.x, line.top, line.x + line.width, line.top - l.lineHeight, 0, 0, 1, 1, toSdl(color));
        }
    }

    // Returns a texture of one line, made on first use and kept under size, weight and text, such
    // as "36b|Play". The pointer leads into texts_, whose nodes stay put when others are added,
    // and holds until evict() removes the entry.
    Picture* lineTexture(const std::string& text, int px, bool bold) {
        std::string key = std::to_string(px) + (bold ? "b|" : "r|") + text;
        if (auto it = texts_.find(key); it != texts_.end()) {
            it->second.used = frame_;
            return &it->second;
        }
        TTF_Font* font = this->font(bold, px);
        if (!font) return nullptr;
        // Rendered white, so the vertex colour in quad() sets the final colour and one texture
        // serves any colour.
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!s) return nullptr;
        Picture p{SDL_CreateTextureFromSurface(renderer_, s), s->w, s->h, frame_};
        SDL_FreeSurface(s);
        if (!p.tex) return nullptr;
        SDL_SetTextureBlendMode(p.tex, SDL_BLENDMODE_BLEND);
        return &texts_.emplace(key, p).first->second;
    }

    void drawInput(const InputField& in, const Frame& f) {
        const TextLayout& l = layouter_->layout(in);
        Color c = in.color;
        if (in.text().empty() && !in.focused()) c.a *= 0.45f;  // the placeholder
        drawLayout(l, c, false, f);
        if (!in.focused() || std::fmod(now_, 1.0) >= 0.5) return;
        // The caret: a bar after the text, in the room the layout left for it.
        Vec3 s = in.gameObject().worldScale();
        float x = l.lines.empty() ? -f.hw + kInputPadding * std::min(std::abs(s.x), std::abs(s.y))
                                  : l.lines.front().x + l.lines.front().width;
        // At least 1.5 output pixels wide, so it does not vanish in a small window; at size 24 and
        // scale 1 it is 24 × 0.07 = 1.68 units.
        float w = std::max(1.5f / scale_, l.size * 0.07f), h = l.lineHeight * 0.8f;
        x += w;
        quad(nullptr, f, x, h / 2, x + w, -h / 2, 0, 0, 1, 1, toSdl(in.color));
    }

    void drawParticles(const Particles& p, const Frame& f) {
        for (const auto& q : p.particles()) {
            Color c = p.color;
            // Fades evenly: at age 0.5 of a lifetime of 2, 75 percent of the alpha is left. The
            // lower bound avoids dividing by a zero lifetime.
            c.a *= std::clamp(1 - q.age / std::max(p.lifetime, 1e-3f), 0.0f, 1.0f);
            Frame pf{f.cx + q.pos.x, f.cy + q.pos.y, p.size / 2, p.size / 2, 0};
            quad(nullptr, pf, -pf.hw, pf.hh, pf.hw, -pf.hh, 0, 0, 1, 1, toSdl(c));
        }
    }

    TTF_Font* font(bool bold, int px) {
        // Regular sizes get even keys and bold ones odd: size 36 gives 72 and 73.
        int key = px * 2 + (bold ? 1 : 0);
        if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
        TTF_Font* f = nullptr;
        if (auto path = assets_.font(bold)) {
            f = TTF_OpenFont(path->c_str(), px);
            if (!f) debugLog(std::string("font could not be opened: ") + TTF_GetError());
        }
        fonts_[key] = f;
        return f;
    }

    // A texture of the picture near the wanted pixel size and of its shape (rasterised anew
    // when the size changes by more than a quarter or the shape at all), or nullptr when there
    // is no such picture. A picture keeps its proportions inside the shape it is drawn in, so a
    // texture made for a squashed rectangle (a slot half-way through its flip) holds a narrower
    // drawing and must not be stretched over a rectangle of another shape.
    SDL_Texture* picture(const std::string& name, float wantW, float wantH) {
        RsvgHandle* h = svg(name);
        if (!h) return nullptr;
        int w = std::clamp(static_cast<int>(std::ceil(wantW)), 1, 4096);
        int hh = std::clamp(static_cast<int>(std::ceil(wantH)), 1, 4096);
        auto& list = pictures_[name];
        for (Picture& p : list) {
            float rw = static_cast<float>(w) / p.w, rh = static_cast<float>(hh) / p.h;
            // A 100×100 texture serves a request for 120×120, but not 130×130 (ratio 1.3), nor
            // 120×110, where 1.2 / 1.1 is about 1.09 and the shape is off by more than 3 percent.
            if (rw >= 0.8f && rw <= 1.25f && rh >= 0.8f && rh <= 1.25f && std::abs(rw / rh - 1) <= 0.03f) {
                p.used = frame_;
                return p.tex;
            }
        }
        cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, hh);
        cairo_t* cr = cairo_create(surf);
        RsvgRectangle vp{0, 0, static_cast<double>(w), static_cast<double>(hh)};
        GError* err = nullptr;
        bool ok = rsvg_handle_render_document(h, cr, &vp, &err);
        cairo_destroy(cr);
        cairo_surface_flush(surf);
        SDL_Texture* tex = nullptr;
        if (!ok) {
            debugLog("picture \"" + name + "\" could not be drawn: " + (err ? err->message : "?"));
            if (err) g_error_free(err);
        } else {
            // Cairo keeps premultiplied alpha; SDL blends straight alpha.
            unsigned char* data = cairo_image_surface_get_data(surf);
            int stride = cairo_image_surface_get_stride(surf);
            for (int y = 0; y < hh; ++y) {
                auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
                for (int x = 0; x < w; ++x) {
                    std::uint32_t px = row[x];
                    std::uint32_t a = px >> 24;
                    // Fully clear and fully opaque pixels are the same in both forms; skipping 0
                    // also avoids dividing by it.
                    if (a == 0 || a == 255) continue;
                    // Divides the alpha out, rounding to nearest: alpha 128 with a stored 64 gives
                    // (64 × 255 + 64) / 128 = 128. The cap keeps a value from spilling into the
                    // next channel.
                    auto un = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
                    row[x] = (a << 24) | (un((px >> 16) & 0xFF) << 16) | (un((px >> 8) & 0xFF) << 8) | un(px & 0xFF);
                }
            }
            tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, hh);
            if (tex) {
                SDL_UpdateTexture(tex, nullptr, data, stride);
                SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
            }
        }
        cairo_surface_destroy(surf);
        if (!tex) return nullptr;
        // At most four textures per picture: the one unused for longest makes room. evict() does
        // not touch these, so this is what limits them.
        if (list.size() >= 4) {
            auto oldest = std::min_element(list.begin(), list.end(), [](auto& a, auto& b) { return a.used < b.used; });
            SDL_DestroyTexture(oldest->tex);
            list.erase(oldest);
        }
        list.push_back(Picture{tex, w, hh, frame_});
        return tex;
    }

    RsvgHandle* svg(const std::string& name) {
        if (auto it = svgs_.find(name); it != svgs_.end()) return it->second;
        RsvgHandle* h = nullptr;
        if (auto path = assets_.picture(name)) {
            GError* err = nullptr;
            h = rsvg_handle_new_from_file(path->c_str(), &err);
            if (!h) {
                debugLog("picture \"" + name + "\" could not be read: " + (err ? err->message : "?"));
                if (err) g_error_free(err);
            }
        }
        // Null is stored for a missing or unreadable picture, so the file is not tried again on
        // each draw.
        svgs_[name] = h;
        return h;
    }

    void evict() {
        for (auto it = texts_.begin(); it != texts_.end();) {
            // As this runs every 120 frames, an entry goes 121 to 240 frames after its last use,
            // about 2 to 4 seconds at 60 frames a second.
            if (frame_ - it->second.used > 120) {
                SDL_DestroyTexture(it->second.tex);
                it = texts_.erase(it);
            } else {
                ++it;
            }
        }
    }

    Assets assets_;
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SdlAudio audio_;
    bool audioOk_;
    Uint64 last_;
    std::uint64_t frame_ = 0;
    float scale_ = 1;
    double now_ = 0;
    const InputField* focused_ = nullptr;
    TextLayouter* layouter_ = nullptr;
    std::map<std::string, Picture> texts_;
    std::map<std::string, std::vector<Picture>> pictures_;
    std::map<std::string, RsvgHandle*> svgs_;
    std::map<int, TTF_Font*> fonts_;
};

}  // namespace

// Starts the libraries step by step. Each failure that prevents a window sets `error`, undoes the
// earlier steps in reverse order and returns null; on success `error` is left as it was.
std::unique_ptr<Backend> makeSdlBackend(const Settings& settings, std::string& error) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = std::string("no window: ") + SDL_GetError();
        return nullptr;
    }
    if (TTF_Init() != 0) {
        error = std::string("no fonts: ") + TTF_GetError();
        SDL_Quit();
        return nullptr;
    }
    // SDL reads this hint when a texture is created; line textures depend on it, while picture()
    // sets its mode itself.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Window* win = SDL_CreateWindow("Sondeo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!win) {
        error = std::string("no window: ") + SDL_GetError();
        TTF_Quit();
        SDL_Quit();
        return nullptr;
    }
    SDL_Renderer* ren = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!ren) ren = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
    if (!ren) {
        error = std::string("no renderer: ") + SDL_GetError();
        SDL_DestroyWindow(win);
        TTF_Quit();
        SDL_Quit();
        return nullptr;
    }
    SDL_RenderSetLogicalSize(ren, 1280, 720);
    SDL_SetRenderDrawBlendMode(ren, SDL_BLENDMODE_BLEND);
    // SDL_TEXTINPUT events, from which pumpEvents() takes typed characters, arrive only while text
    // input is on.
    SDL_StartTextInput();
    // Sound is optional: a machine without an audio device still plays, silently.
    bool audioOk = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    if (audioOk) {
        Mix_Init(MIX_INIT_OGG);
        Mix_AllocateChannels(32);
    } else {
        debugLog(std::string("no sound device: ") + SDL_GetError());
    }
    return std::make_unique<SdlBackend>(settings, win, ren, audioOk);
}

}  // namespace engine
