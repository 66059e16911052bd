#include "scenes/scenes.h"

namespace scenes {

void registerScenes(engine::SceneTable& table) {
    table.add(kDemoScene, buildDemo);
}

}  // namespace scenes
