/*
 * Sends one blocking POST per call through a fresh libcurl handle and answers with either an HTTP
 * status or an error text. While the transfer runs, curl calls back into DiscardBody and
 * CheckAbort, and the latter lets another thread end it through the request's flag. The handle and
 * the header list live only inside Post.
 */
#include "runtime/CurlHttpTransport.hpp"

#include <curl/curl.h>

#include <mutex>

namespace rt {

namespace {

// Answers are read and thrown away: only the status matters.
size_t DiscardBody(char*, size_t size, size_t count, void*) { return size * count; }

// A non-zero result makes curl break off the transfer, which Post then reports as an error. A null
// flag means the request cannot be aborted.
int CheckAbort(void* flag, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* abort = static_cast<const std::atomic<bool>*>(flag);
    return abort && abort->load() ? 1 : 0;
}

class CurlHttpTransport final : public HttpTransport {
public:
    CurlHttpTransport() {
        static std::once_flag once;
        // The global set-up is not thread-safe in every libcurl, so it runs once however many
        // transports are made.
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    }

    HttpResponse Post(const HttpRequest& request) override {
        HttpResponse response;
        CURL* curl = curl_easy_init();
        if (!curl) {
            response.error = "the HTTP library could not start a request";
            return response;
        }
        curl_slist* headers = nullptr;
        for (const auto& [name, value] : request.headers) headers = curl_slist_append(headers, (name + ": " + value).c_str());
        char errorText[CURL_ERROR_SIZE] = {};
        curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        // curl keeps this pointer without copying the body, so the request must stay unchanged
        // until Post returns.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeout.count()));
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.totalTimeout.count()));
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // worker threads: no alarm signals
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, DiscardBody);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
        // Progress callbacks are off by default; without this line CheckAbort would not be called.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, CheckAbort);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, request.abort);
        // Certificates are checked against the system's store (libcurl's default); proxies come
        // from the environment (also its default).
        const CURLcode code = curl_easy_perform(curl);
        // An answer such as 404 or 500 also ends in CURLE_OK, so callers must look at the status
        // as well as the error.
        if (code == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
            response.status = static_cast<int>(status);
        } else {
            response.error = errorText[0] ? errorText : curl_easy_strerror(code);
        }
        // The handle does not own the list, and the transfer reads it, so it is freed only after
        // the request is done.
        curl_slist_free_all(headers);
        curl_easy_cleanup(curl);
        return response;
    }
};

}  // namespace

std::unique_ptr<HttpTransport> MakeCurlHttpTransport() { return std::make_unique<CurlHttpTransport>(); }

}  // namespace rt
