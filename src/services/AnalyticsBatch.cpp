/*
 * Packs queued calls into a size-limited JSON body and works out retry waits. Rows past the
 * stopping point appear in neither id list, so they remain for a later batch.
 */
#include "services/AnalyticsBatch.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace analytics {

Batch PackBatch(const std::vector<rt::AnalyticsTable::Row>& rows, const std::string& sentAt) {
    Batch batch;
    const std::string tail = "],\"sentAt\":\"" + sentAt + "\"}";
    std::string body = "{\"batch\":[";
    for (const auto& row : rows) {
        if (batch.ids.size() == kMostCallsPerBatch) break;
        // The table is saved data: a row that is not one object of the allowed size never goes out.
        if (row.call.size() >= kLargestCallBytes || !nlohmann::json::accept(row.call) || row.call.front() != '{') {
            // A bad row is skipped, not a reason to stop, so it cannot hold up the calls behind
            // it.
            batch.unusable.push_back(row.id);
            continue;
        }
        // Counts the separating comma and the closing tail, so the finished body keeps the limit.
        const std::size_t grown = body.size() + (batch.ids.empty() ? 0 : 1) + row.call.size() + tail.size();
        if (grown > kLargestBatchBytes) break;
        if (!batch.ids.empty()) body += ',';
        body += row.call;
        batch.ids.push_back(row.id);
    }
    if (!batch.ids.empty()) batch.body = body + tail;
    return batch;
}

std::chrono::milliseconds RetryDelay(int failures, std::chrono::milliseconds first, std::chrono::milliseconds longest,
                                     std::mt19937_64& random) {
    std::chrono::milliseconds delay = first;
    // With a first wait of 1000 ms, four failures double it three times to 8000, and the draw
    // falls between 4000 and 8000.
    for (int i = 1; i < failures && delay < longest; ++i) delay *= 2;
    delay = std::min(delay, longest);
    std::uniform_int_distribution<int64_t> share(delay.count() / 2, delay.count());
    return std::chrono::milliseconds(share(random));
}

}  // namespace analytics
