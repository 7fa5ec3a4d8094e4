/*
 * Takes the oldest rows from the table, packs them into one request, posts it and decides from the
 * status whether the rows go or stay. One SendNext call posts at most one batch, so emptying a
 * long queue takes repeated calls. Packed rows are removed only after an answer; if the answer is
 * lost, the same calls go out again with the message ids they were queued with.
 */
#include "services/AnalyticsSender.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "services/AnalyticsBatch.hpp"
#include "util/Base64.hpp"
#include "util/UtcTimestamp.hpp"

namespace analytics {

namespace {
constexpr std::size_t kLongestAddress = 2048;

// Past a 2xx: everything but a refusal (a 4xx other than 429) is worth another try.
bool ShouldRetry(int status) { return status == 429 || status < 400 || status >= 500; }
}  // namespace

std::string BatchUrl(std::string_view collector) {
    while (!collector.empty() && collector.back() == '/') collector.remove_suffix(1);
    return std::string(collector) + "/v1/batch";
}

bool IsCollectorAddress(std::string_view text, std::string& problem) {
    if (text.size() > kLongestAddress) {
        problem = fmt::format("the address is longer than {} bytes", kLongestAddress);
        return false;
    }
    std::string_view rest;
    // The comparison is exact, so a scheme in capitals is refused. substr shortens itself on a
    // text of fewer characters.
    if (text.substr(0, 7) == "http://") rest = text.substr(7);
    else if (text.substr(0, 8) == "https://") rest = text.substr(8);
    else {
        problem = "the address must start with http:// or https://";
        return false;
    }
    if (rest.empty() || rest.front() == '/') {
        problem = "the address has no host";
        return false;
    }
    // The cast keeps bytes above 127 from counting as negative, and so as control characters,
    // where char is signed.
    if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 127; })) {
        problem = "the address holds a space or a control character";
        return false;
    }
    return true;
}

// The address and the header are built once, from settings_ because the parameter has been moved
// from. Basic authentication joins name and password with a colon; the password here is empty.
AnalyticsSender::AnalyticsSender(rt::AnalyticsTable& table, rt::HttpTransport& transport, SenderSettings settings, Note note)
    : table_(table),
      transport_(transport),
      settings_(std::move(settings)),
      url_(BatchUrl(settings_.collector)),
      authorization_("Basic " + util::Base64(settings_.writeKey + ":")),
      note_(std::move(note)) {}

SendOutcome AnalyticsSender::SendNext(const std::atomic<bool>* abort, std::chrono::milliseconds timeout) {
    std::string error;
    const auto rows = table_.Oldest(kMostCallsPerBatch, error);
    if (!rows) {
        lastProblem_ = error;
        return SendOutcome::Retry;
    }
    if (rows->empty()) return SendOutcome::Empty;
    const Batch batch = PackBatch(*rows, util::FormatUtcMillis(std::chrono::system_clock::now()));
    // Unusable rows go before anything is sent. Left in place they would come back among the
    // oldest rows each time and take up room in the batch.
    if (!batch.unusable.empty()) {
        note_(fmt::format("Analytics: dropped {} queued entries that are not calls or are too large", batch.unusable.size()));
        if (!table_.Remove(batch.unusable, error)) note_(error);
    }
    // Dropped tells the caller that the queue moved on although no request was made.
    if (batch.ids.empty()) return batch.unusable.empty() ? SendOutcome::Empty : SendOutcome::Dropped;

    rt::HttpRequest request;
    request.url = url_;
    request.headers = {{"Content-Type", "application/json"}, {"Authorization", authorization_}};
    request.body = batch.body;
    // The shorter limit wins: with 15000 ms configured and 2000 ms left, both limits become at
    // most 2000. The default timeout is the largest value and changes nothing.
    request.connectTimeout = std::min(settings_.connectTimeout, timeout);
    request.totalTimeout = std::min(settings_.requestTimeout, timeout);
    request.abort = abort;
    const rt::HttpResponse response = transport_.Post(request);

    if (response.status >= 200 && response.status < 300) {
        if (!table_.Remove(batch.ids, error)) note_(error);
        return SendOutcome::Sent;
    }
    // Status 0 means no answer came; it is below 400 and so is retried, as a redirect is.
    if (ShouldRetry(response.status)) {
        lastProblem_ = response.status == 0 ? response.error : fmt::format("HTTP {}", response.status);
        return SendOutcome::Retry;
    }
    note_(fmt::format("Analytics: the collector refused a batch of {} calls (HTTP {}); they are dropped", batch.ids.size(),
                      response.status));
    if (!table_.Remove(batch.ids, error)) note_(error);
    return SendOutcome::Dropped;
}

}  // namespace analytics
