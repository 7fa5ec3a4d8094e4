#pragma once
// A collector on 127.0.0.1 for the delivery tests: records every batch it is sent and answers
// with the statuses it is told, 200 once they run out. Accepted calls are counted once per
// messageId, as a real collector drops the repeats a retry causes.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

class LoopbackCollector {
public:
    struct Received {
        std::string path;
        std::string authorization;
        nlohmann::ordered_json body;
        int answered = 0;
    };

    LoopbackCollector() {
        server_.Post("/v1/batch", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex_);
            int status = 200;
            if (!statuses_.empty()) {
                status = statuses_.front();
                statuses_.pop_front();
            }
            Received received{request.path, request.get_header_value("Authorization"),
                              nlohmann::ordered_json::parse(request.body, nullptr, false), status};
            if (status / 100 == 2 && received.body.is_object())
                for (const auto& call : received.body["batch"]) accepted_.emplace(call["messageId"].get<std::string>(), call);
            received_.push_back(std::move(received));
            response.status = status;
            response.set_content("{}", "application/json");
            changed_.notify_all();
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Stopping before the accept loop runs would leave it running for good.
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~LoopbackCollector() {
        server_.stop();
        thread_.join();
    }

    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_); }
    void AnswerNext(std::vector<int> statuses) {
        std::lock_guard lock(mutex_);
        statuses_.insert(statuses_.end(), statuses.begin(), statuses.end());
    }
    std::vector<Received> Batches() {
        std::lock_guard lock(mutex_);
        return received_;
    }
    // Accepted calls by messageId.
    std::map<std::string, nlohmann::ordered_json> Accepted() {
        std::lock_guard lock(mutex_);
        return accepted_;
    }
    // Waits until `count` calls were accepted; the long guard only keeps a broken build from hanging.
    bool WaitForAccepted(std::size_t count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(60), [&] { return accepted_.size() >= count; });
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<int> statuses_;
    std::vector<Received> received_;
    std::map<std::string, nlohmann::ordered_json> accepted_;
};
