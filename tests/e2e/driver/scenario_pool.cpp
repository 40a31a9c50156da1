/*
 * Collects scenarios during static initialisation, then runs the selected ones on a few threads
 * that empty one shared queue. Each entry holds a shared future, through which a test waits for
 * the record its thread produces. Register first, then start, then await, and join at the end.
 * Only the queue has a lock: the entries belong to the thread that registers, starts and awaits.
 */
#include "tests/e2e/driver/scenario_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace e2e {
namespace {

// A scenario that cannot even be made fails its run, not the whole suite.
struct Prepared {
    Scenario scenario;
    std::string error;
};

Prepared Prepare(const std::function<Scenario()>& make) {
    Prepared prepared;
    try {
        prepared.scenario = make();
    } catch (const std::exception& error) {
        prepared.error = std::string("cannot make the scenario: ") + error.what();
    }
    return prepared;
}

RunRecord Run(const Prepared& prepared, const std::wstring& program) {
    if (prepared.error.empty()) return RunScenario(prepared.scenario, program);
    RunRecord failed;
    failed.harness_error = prepared.error;
    return failed;
}

// The future is valid only once started is set; Await relies on this to decide between waiting and
// running the scenario itself.
struct Entry {
    std::string test_name;
    std::function<Scenario()> make;
    std::shared_future<RunRecord> record;
    bool started = false;
};

class ScenarioPool {
public:
    static ScenarioPool& Instance() {
        // Made on first use, so static initialisers of other source files can register in whatever
        // order they run.
        static ScenarioPool pool;
        return pool;
    }
    void Join() {
        for (std::thread& lane : lanes_) lane.join();
        // Clearing makes another call do nothing. The join itself is required, because destroying
        // a thread that is still joinable ends the process.
        lanes_.clear();
    }

    std::string Add(const std::string& test_name, std::function<Scenario()> make) {
        std::string key = test_name;
        // The first key is the test name itself, the next ones get "#2", "#3" and so on.
        for (int n = 2; entries_.count(key); ++n) key = test_name + "#" + std::to_string(n);
        entries_.emplace(key, Entry{test_name, std::move(make), {}, false});
        return key;
    }

    void Start(const std::wstring& program, int lane_count, const std::set<std::string>& selected_tests) {
        program_ = program;
        // The scenarios are made here because the sort needs their expected_seconds. The pointers
        // stay valid, as a std::map does not move its elements.
        std::vector<std::pair<Prepared, Entry*>> chosen;
        for (auto& [key, entry] : entries_)
            if (selected_tests.count(entry.test_name) && !entry.started)
                chosen.emplace_back(Prepare(entry.make), &entry);
        // Starting long cases first keeps one from running alone at the end. Equal ones keep their
        // key order.
        std::stable_sort(chosen.begin(), chosen.end(), [](const auto& a, const auto& b) {
            return a.first.scenario.expected_seconds > b.first.scenario.expected_seconds;
        });
        for (auto& [prepared, entry] : chosen) {
            // A packaged_task cannot be copied but a std::function must be, so the queued job
            // holds it through a shared pointer.
            auto task = std::make_shared<std::packaged_task<RunRecord()>>(
                [prepared, program] { return Run(prepared, program); });
            entry->record = task->get_future().share();
            entry->started = true;
            // Pushing needs no lock as long as no lane runs yet; the lanes start after this loop.
            queue_.push_back([task] { (*task)(); });
        }
        // At least one lane is needed when something is queued, or Await would block forever on a
        // job that nobody takes.
        for (int i = 0; i < lane_count; ++i) lanes_.emplace_back([this] { WorkOffQueue(); });
    }

    const RunRecord& Await(const std::string& key) {
        auto found = entries_.find(key);
        if (found == entries_.end()) throw std::logic_error("no scenario " + key);
        Entry& entry = found->second;
        if (!entry.started) {
            std::promise<RunRecord> done;
            // Runs on the calling thread and outside the lane limit. The record is kept, so a
            // second call does not run it again.
            done.set_value(Run(Prepare(entry.make), program_));
            entry.record = done.get_future().share();
            entry.started = true;
        }
        return entry.record.get();
    }

private:
    void WorkOffQueue() {
        for (;;) {
            std::function<void()> job;
            {
                // The lock covers only taking the job; held during the run, it would let just one
                // scenario run at a time.
                std::lock_guard<std::mutex> lock(queue_mutex_);
                if (queue_.empty()) return;
                job = std::move(queue_.front());
                queue_.pop_front();
            }
            job();
        }
    }

    std::map<std::string, Entry> entries_;
    std::wstring program_;
    std::mutex queue_mutex_;
    std::deque<std::function<void()>> queue_;
    std::vector<std::thread> lanes_;
};

}  // namespace

std::string RegisterScenario(const std::string& test_name, std::function<Scenario()> make) {
    return ScenarioPool::Instance().Add(test_name, std::move(make));
}

void StartSelectedScenarios(const std::wstring& program, int lanes) {
    std::set<std::string> selected;
    const auto& unit_test = *::testing::UnitTest::GetInstance();
    for (int s = 0; s < unit_test.total_test_suite_count(); ++s) {
        const auto& suite = *unit_test.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const auto& test = *suite.GetTestInfo(t);
            // should_run() reflects the test filter, so call this only after gtest has applied it.
            // The joined name must equal the one passed to RegisterScenario.
            if (test.should_run()) selected.insert(std::string(suite.name()) + "." + test.name());
        }
    }
    ScenarioPool::Instance().Start(program, lanes, selected);
}

const RunRecord& AwaitScenario(const std::string& key) { return ScenarioPool::Instance().Await(key); }

void JoinScenarioLanes() { ScenarioPool::Instance().Join(); }

std::wstring UniqueName(const std::wstring& base) {
    // The process id keeps parallel runs of the suite apart, the base keeps cases apart: process
    // 4120 and "harness-never" give "appcloser-e2e-4120-harness-never".
    return L"appcloser-e2e-" + std::to_wstring(GetCurrentProcessId()) + L"-" + base;
}

}  // namespace e2e
