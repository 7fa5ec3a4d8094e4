/*
 * Turns each tracked event or set of traits into one JSON text and hands it to the writer, which
 * stores it in the table and then wakes delivery. Track and Identify fill in the part that
 * differs; Enqueue adds the shared fields, applies the size limit and works out how many old calls
 * must make room. The table, the copy and the transport are owned here and lent by reference, so
 * they have to outlive the writer and delivery. Notes from both wait until CollectNotes passes
 * them to the log.
 */
#include "services/AnalyticsQueue.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "runtime/AnalyticsTable.hpp"
#include "runtime/HttpTransport.hpp"
#include "services/AnalyticsBatch.hpp"
#include "util/Uuid.hpp"
#include "util/UtcTimestamp.hpp"

namespace {
constexpr const char* kLibraryName = "sticker-drop-analytics";
constexpr const char* kLibraryVersion = "1.0.0";
constexpr const char* kAnonymousIdKey = "anonymousId";
constexpr const char* kCopyFileName = "analytics.jsonl";

using Json = nlohmann::ordered_json;

// Keeps the order of the pairs. A repeated name keeps its first place and takes the last value:
// a=1, b=2, a=3 gives {"a":"3","b":"2"}. No pairs give an empty object, not null.
Json Pairs(const std::vector<std::pair<std::string, std::string>>& pairs) {
    Json object = Json::object();
    for (const auto& [name, value] : pairs) object[name] = value;
    return object;
}
}  // namespace

std::unique_ptr<AnalyticsQueue> AnalyticsQueue::Open(const std::filesystem::path& prefsFile,
                                                     const std::filesystem::path& dataDir, AnalyticsSettings settings,
                                                     AnalyticsContext context,
                                                     std::unique_ptr<rt::HttpTransport> transport, LogLine log,
                                                     std::string& error) {
    std::unique_ptr<rt::AnalyticsTable> table = rt::AnalyticsTable::Open(prefsFile, error);
    if (!table) return nullptr;
    // Enqueue calls the clock without a check, and calling an empty std::function throws.
    if (!settings.now) settings.now = [] { return std::chrono::system_clock::now(); };
    // The constructor is private, so std::make_unique could not reach it.
    return std::unique_ptr<AnalyticsQueue>(new AnalyticsQueue(std::move(table), dataDir, std::move(settings),
                                                              std::move(context), std::move(transport), std::move(log)));
}

// The parameters are moved from in the initializer list, so the body and the later initializers
// read the members instead. copy_ takes its limit from settings_, which works because settings_ is
// declared before it.
AnalyticsQueue::AnalyticsQueue(std::unique_ptr<rt::AnalyticsTable> table, const std::filesystem::path& dataDir,
                               AnalyticsSettings settings, AnalyticsContext context,
                               std::unique_ptr<rt::HttpTransport> transport, LogLine log)
    : table_(std::move(table)),
      settings_(std::move(settings)),
      context_(std::move(context)),
      transport_(std::move(transport)),
      log_(std::move(log)),
      copy_(dataDir / kCopyFileName, settings_.copyFileLimit),
      // Ids must differ between runs and machines (the collector drops repeats), so they come
      // from the system's entropy, not the game's seeded generator.
      random_(std::random_device{}()) {
    std::string error;
    // Saved data: only an id in the form this class writes is kept.
    const std::optional<std::string> saved = table_->Value(kAnonymousIdKey);
    if (saved && saved->size() == 36 && std::all_of(saved->begin(), saved->end(), [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || c == '-';
        })) {
        anonymousId_ = *saved;
    } else {
        anonymousId_ = util::RandomUuid(random_);
        // If the id cannot be saved it still serves this run, and the next start makes another
        // one.
        if (!table_->SetValue(kAnonymousIdKey, anonymousId_, error)) log_(error);
    }
    // The stored queue can exceed the bound when the bound was lowered since the last run: 10050
    // rows under a bound of 10000 lose 50. This comes before the writer exists, so no other thread
    // of this object is using the table yet.
    if (table_->Count() > settings_.bound) {
        if (const auto dropped = table_->DropOldest(table_->Count() - settings_.bound, error))
            log_(fmt::format("Analytics queue holds more than {} calls: dropped the {} oldest", settings_.bound, *dropped));
        else
            log_(error);
    }
    // The callback can run before delivery_ is set and after Stop has cleared it, hence the test
    // under the lock. Calls written meanwhile stay in the table.
    writer_ = std::make_unique<analytics::AnalyticsWriter>(*table_, copy_, [this] {
        const std::lock_guard lock(deliveryMutex_);
        if (delivery_) delivery_->Notify();
    });
    if (settings_.collector && !settings_.offline && transport_) {
        analytics::SenderSettings sender{*settings_.collector, settings_.writeKey, settings_.connectTimeout,
                                         settings_.requestTimeout};
        // Built before the lock is taken, so the writer's callback is held up only for the move of
        // the pointer.
        auto delivery = std::make_unique<analytics::AnalyticsDelivery>(*table_, *transport_, std::move(sender), settings_.delivery);
        const std::lock_guard lock(deliveryMutex_);
        delivery_ = std::move(delivery);
    }
}

AnalyticsQueue::~AnalyticsQueue() { Stop(); }

// The flush comes first so that delivery's last try finds every call in the table. Notes are
// collected again after that try, because the reset destroys those still held by delivery. A
// second call ends at the null test, which lets the destructor follow an explicit Stop.
void AnalyticsQueue::Stop() {
    writer_->Flush();
    CollectNotes();
    if (!delivery_) return;
    delivery_->Stop();
    CollectNotes();
    // Taken only after delivery has ended: held earlier, it would block the writer's callback for
    // as long as the last try lasts.
    const std::lock_guard lock(deliveryMutex_);
    delivery_.reset();
}

void AnalyticsQueue::Flush() {
    writer_->Flush();
    CollectNotes();
}

void AnalyticsQueue::CollectNotes() {
    for (const std::string& note : writer_->TakeNotes()) log_(note);
    if (!delivery_) return;
    for (const std::string& note : delivery_->TakeNotes()) log_(note);
}

std::size_t AnalyticsQueue::Waiting() const { return writer_->Waiting(); }

void AnalyticsQueue::Track(const std::string& event, const std::vector<std::pair<std::string, std::string>>& properties,
                           int64_t sessionId) {
    Json call;
    call["type"] = "track";
    call["event"] = event;
    call["properties"] = Pairs(properties);
    Enqueue(std::move(call), sessionId);
}

void AnalyticsQueue::Identify(const std::vector<std::pair<std::string, std::string>>& traits, int64_t sessionId) {
    Json call;
    call["type"] = "identify";
    call["traits"] = Pairs(traits);
    Enqueue(std::move(call), sessionId);
}

void AnalyticsQueue::Enqueue(Json call, int64_t sessionId) {
    CollectNotes();
    const auto now = settings_.now();
    call["anonymousId"] = anonymousId_;
    call["messageId"] = util::RandomUuid(random_);
    call["timestamp"] = util::FormatUtcMillis(now);
    call["context"] = {
        {"app", {{"name", context_.appName}, {"version", context_.appVersion}}},
        {"library", {{"name", kLibraryName}, {"version", kLibraryVersion}}},
        {"os", {{"name", context_.osName}, {"version", context_.osVersion}}},
        {"screen", {{"width", context_.screenWidth}, {"height", context_.screenHeight}}},
        {"locale", context_.locale},
        {"timezone", context_.timeZone},
        {"sessionId", sessionId},
    };
    // Texts from outside (event values) may hold broken UTF-8: it is replaced, not refused.
    const std::string text = call.dump(-1, ' ', false, Json::error_handler_t::replace);
    // A call of exactly the limit is refused too. The test comes before room is made, so an
    // oversized call pushes out no older one.
    if (text.size() >= analytics::kLargestCallBytes) {
        log_(fmt::format("Analytics: a {} call of {} bytes is too large to send and was not queued",
                         call["type"].get<std::string>(), text.size()));
        return;
    }
    const std::size_t waiting = writer_->Waiting();
    std::size_t drop = 0;
    if (waiting >= settings_.bound) {
        // A full queue sheds a hundredth of its bound at a time: one log line per shed, not per call.
        const std::size_t shed = std::max<std::size_t>(1, settings_.bound / 100);
        // With a bound of 10000 and 10000 waiting, 100 go and the new call makes 9901, so the next
        // 99 calls fit without a drop. Under a bound of 100 the division gives 0, and the minimum
        // of 1 still makes room.
        drop = waiting - settings_.bound + shed;
    }
    // The drop travels with the call, so the removal happens in the writer's commit and Waiting
    // can subtract it at once.
    writer_->Add(text, drop);
    if (drop > 0) log_(fmt::format("Analytics queue is full ({} calls): dropped the {} oldest", settings_.bound, drop));
}
