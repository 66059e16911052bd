// libcurl transport: one multi handle driven by one worker thread, so transfers go on while
// the game draws frames; connections are kept and reused between requests.
#include <curl/curl.h>

#include <atomic>
#include <cmath>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "net/transport.h"

namespace net {
namespace {

// curl is given raw pointers into a job (write data, error buffer, request body), so it is held by
// unique_ptr: the owning vectors move the pointer while the job keeps its address.
struct Job {
    HttpRequest request;
    Transport::Done done;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Job() {
        if (headers) curl_slist_free_all(headers);
        if (easy) curl_easy_cleanup(easy);
    }
};

size_t writeBody(char* data, size_t size, size_t count, void* user) {
    Job& job = *static_cast<Job*>(user);
    const size_t n = size * count;
    const std::size_t cap = job.request.maxReplyBytes;
    // A cap of 0 means no limit. With a cap of 100 and 90 bytes stored, a chunk of 20 makes 110
    // and aborts, while one of 10 still fits.
    if (cap != 0 && job.body.size() + n > cap) {
        job.tooLarge = true;
        return 0;  // makes curl abort the transfer
    }
    job.body.append(data, n);
    return n;
}

class CurlTransport final : public Transport {
public:
    explicit CurlTransport(std::string caFile) : caFile_(std::move(caFile)) {
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        multi_ = curl_multi_init();
        worker_ = std::thread([this] { run(); });
    }

    ~CurlTransport() override {
        // The order matters: the flag is set before the wake-up, so the worker sees it when it
        // wakes; join() lets it answer the remaining jobs; only then is the multi handle out of
        // use and can be freed.
        stop_ = true;
        curl_multi_wakeup(multi_);
        worker_.join();
        curl_multi_cleanup(multi_);
    }

    void start(HttpRequest request, Done done) override {
        auto job = std::make_unique<Job>();
        job->request = std::move(request);
        job->done = std::move(done);
        {
            // The caller's thread only queues the job; easy handles are set up and driven by the
            // worker alone, and `done` runs there too.
            std::lock_guard lock(mutex_);
            incoming_.push_back(std::move(job));
        }
        curl_multi_wakeup(multi_);
    }

private:
    // Sets up the easy handle; false (with job->errorBuffer filled) when curl refuses.
    bool prepare(Job& job) {
        job.easy = curl_easy_init();
        if (!job.easy) return false;
        CURL* e = job.easy;
        const HttpRequest& r = job.request;
        curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!caFile_.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, caFile_.c_str());
        // Rounded up because curl reads 0 as no time limit: 0.0004 s is 0.4 ms, which a plain cast
        // would turn into 0 and ceil makes 1.
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(std::ceil(r.timeoutSeconds * 1000.0)));
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, job.errorBuffer);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &writeBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &job);
        curl_easy_setopt(e, CURLOPT_PRIVATE, &job);
        // Refuses a reply by its announced length; writeBody() counts the bytes of one that
        // announces none.
        if (r.maxReplyBytes != 0)
            curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxReplyBytes));
        if (r.method == Method::Post) {
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
            // curl keeps this pointer without copying the body, so request.body must stay
            // untouched until the handle is removed.
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.c_str());
        } else {
            curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        }
        // curl would add "Expect: 100-continue" to large posts; nothing else goes out.
        job.headers = curl_slist_append(job.headers, "Expect:");
        for (const std::string& h : r.headers) job.headers = curl_slist_append(job.headers, h.c_str());
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, job.headers);
        return curl_multi_add_handle(multi_, e) == CURLM_OK;
    }

    static HttpReply replyOf(Job& job, CURLcode code) {
        HttpReply reply;
        curl_easy_getinfo(job.easy, CURLINFO_RESPONSE_CODE, &reply.status);
        // Tested first, since writeBody()'s abort would otherwise be reported as a plain write
        // error.
        if (job.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            reply.error = "reply larger than " + std::to_string(job.request.maxReplyBytes) + " bytes";
        } else if (code != CURLE_OK) {
            reply.error = job.errorBuffer[0] ? job.errorBuffer : curl_easy_strerror(code);
        } else if (reply.status >= 400) {
            reply.error = "HTTP " + std::to_string(reply.status);
        }
        // Drops a partial body: a time-out after a 200 status gives an error and no text. From 400
        // on the body is kept, as the server's own account of the error.
        if (!reply.error.empty() && reply.status < 400) job.body.clear();
        reply.body = std::move(job.body);
        return reply;
    }

    void finish(std::unique_ptr<Job> job, HttpReply reply) {
        // Take the handle out of the multi handle before the job's destructor frees it, and save
        // `done` before reset() destroys the job holding it.
        if (job->easy) curl_multi_remove_handle(multi_, job->easy);
        Done done = std::move(job->done);
        job.reset();
        done(std::move(reply));
    }

    void run() {
        std::vector<std::unique_ptr<Job>> active;
        while (true) {
            std::vector<std::unique_ptr<Job>> fresh;
            {
                std::lock_guard lock(mutex_);
                fresh.swap(incoming_);
            }
            for (auto& job : fresh) {
                if (stop_) {
                    finish(std::move(job), HttpReply{"transport stopped", 0, {}});
                } else if (!prepare(*job)) {
                    // The buffer is still empty when curl_easy_init() failed, hence the fallback
                    // text.
                    std::string why = job->errorBuffer[0] ? job->errorBuffer : "could not start the request";
                    finish(std::move(job), HttpReply{why, 0, {}});
                } else {
                    active.push_back(std::move(job));
                }
            }
            if (stop_) break;

            int running = 0;
            curl_multi_perform(multi_, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                Job* raw = nullptr;
                curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
                // Copied now, as the message is no longer valid once finish() removes the handle.
                const CURLcode code = msg->data.result;
                for (auto it = active.begin(); it != active.end(); ++it) {
                    if (it->get() != raw) continue;
                    std::unique_ptr<Job> job = std::move(*it);
                    active.erase(it);
                    HttpReply reply = replyOf(*job, code);
                    finish(std::move(job), std::move(reply));
                    break;
                }
            }
            // Sleeps up to a second, less on socket activity or a wake-up. A wake-up sent before
            // this call still ends it at once, so a job queued since the swap is not left waiting.
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
        for (auto& job : active) finish(std::move(job), HttpReply{"transport stopped", 0, {}});
        // A job may have been queued between the last swap and the stop check; it gets its
        // callback here, so its owner is told.
        std::vector<std::unique_ptr<Job>> late;
        {
            std::lock_guard lock(mutex_);
            late.swap(incoming_);
        }
        for (auto& job : late) finish(std::move(job), HttpReply{"transport stopped", 0, {}});
    }

    std::string caFile_;
    CURLM* multi_ = nullptr;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Job>> incoming_;
    std::atomic<bool> stop_{false};
    std::thread worker_;
};

}  // namespace

std::unique_ptr<Transport> makeCurlTransport(std::string caFile) {
    return std::make_unique<CurlTransport>(std::move(caFile));
}

}  // namespace net
