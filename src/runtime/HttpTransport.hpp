#pragma once
// Sends one HTTP POST and reports how it ended. The desktop build sends through libcurl; another
// platform brings its own.
#include <atomic>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace rt {

struct HttpRequest {
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;  // name, value
    std::string body;
    std::chrono::milliseconds connectTimeout{5000};
    std::chrono::milliseconds totalTimeout{15000};
    // When set and raised while the request runs, the request is given up as a network error.
    const std::atomic<bool>* abort = nullptr;
};

struct HttpResponse {
    int status = 0;     // the HTTP status; 0 when no answer came (the network error is in `error`)
    std::string error;  // why no answer came; never holds header values
};

class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    // Blocks until an answer, a time-out or an abort; safe to call from a worker thread.
    virtual HttpResponse Post(const HttpRequest& request) = 0;
};

}  // namespace rt
