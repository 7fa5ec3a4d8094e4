#pragma once
// The pieces of delivery that need no network: packing queued calls into one request body, and
// how long to wait before trying again.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "runtime/AnalyticsTable.hpp"

namespace analytics {

constexpr std::size_t kMostCallsPerBatch = 100;
constexpr std::size_t kLargestBatchBytes = 500 * 1024;
constexpr std::size_t kLargestCallBytes = 32 * 1024;  // a call must be smaller

struct Batch {
    std::vector<int64_t> ids;      // the calls the body carries, to remove after the collector took them
    std::vector<int64_t> unusable; // queued rows that are not a call or too large: removed unsent
    std::string body;              // {"batch": [...], "sentAt": ...}; empty when no call fits
};

// Takes calls from the front of `rows` (oldest first) while the batch stays within its limits.
Batch PackBatch(const std::vector<rt::AnalyticsTable::Row>& rows, const std::string& sentAt);

// The wait before try number `failures` + 1: doubling from `first` up to `longest`, each wait
// drawn between half and all of that so that many games do not come back at once.
std::chrono::milliseconds RetryDelay(int failures, std::chrono::milliseconds first, std::chrono::milliseconds longest,
                                     std::mt19937_64& random);

}  // namespace analytics
