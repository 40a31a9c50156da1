// Self-tests of the harness: the target, the watcher and the driver, run
// against a stand-in program (e2e_stand_in) instead of the program under
// test, so that a failing end-to-end case points at the program, not at its
// tools.
#include <gtest/gtest.h>

#include "tests/e2e/driver/child_process.h"
#include "tests/e2e/driver/scenario_pool.h"

namespace e2e {
namespace {

Scenario StandIn(std::vector<std::wstring> arguments) {
    Scenario scenario;
    scenario.program = ProgramBesideThisOne(L"e2e_stand_in.exe");
    scenario.program_arguments = std::move(arguments);
    return scenario;
}

// These checks are EXPECTs, so a failed run still returns its record and the caller's own checks
// report as well. The reference points into the pool's stored record and stays valid for later
// calls with the same key.
const RunRecord& AwaitRun(const std::string& key) {
    const RunRecord& run = AwaitScenario(key);
    EXPECT_EQ(run.harness_error, "") << Describe(run);
    EXPECT_TRUE(run.ended_in_time) << Describe(run);
    return run;
}

// This initialiser only stores the lambda; the scenario is built later, when the pool prepares the
// run. The name must match the TEST below exactly, or the pool does not count it as selected and
// runs it only once the test asks for it.
const std::string kErrorBox = RegisterScenario("Harness.WatcherReadsJapaneseErrorBox", [] {
    Scenario scenario = StandIn({L"--box", L"表計算ソフトは終了できませんでした。", L"--title", L"エラー", L"--icon",
                                 L"error", L"--exit", L"7"});
    scenario.answer = L"enter";
    return scenario;
});

TEST(Harness, WatcherReadsJapaneseErrorBox) {
    const RunRecord& run = AwaitRun(kErrorBox);
    SCOPED_TRACE(Describe(run));
    EXPECT_EQ(run.exit_code, 7u);
    // An ASSERT, because dialogs[0] below must not be read when no box was recorded.
    ASSERT_EQ(run.dialogs.size(), 1u);
    const DialogRecord& box = run.dialogs[0];
    EXPECT_EQ(box.title, "エラー");
    EXPECT_EQ(box.text, "表計算ソフトは終了できませんでした。");
    EXPECT_EQ(box.icon, "error");
    EXPECT_EQ(box.buttons, std::vector<std::string>{"OK"});
    EXPECT_EQ(box.answer, "enter");
    EXPECT_TRUE(box.closed_by_answer);
}

const std::string kPlainBox = RegisterScenario("Harness.WatcherTellsBoxWithoutIcon", [] {
    Scenario scenario = StandIn({L"--box", L"a: b", L"--title", L"Appcloser", L"--icon", L"none", L"--exit", L"0"});
    scenario.answer = L"escape";
    return scenario;
});

TEST(Harness, WatcherTellsBoxWithoutIcon) {
    const RunRecord& run = AwaitRun(kPlainBox);
    SCOPED_TRACE(Describe(run));
    EXPECT_EQ(run.exit_code, 0u);
    ASSERT_EQ(run.dialogs.size(), 1u);
    EXPECT_EQ(run.dialogs[0].title, "Appcloser");
    EXPECT_EQ(run.dialogs[0].text, "a: b");
    EXPECT_EQ(run.dialogs[0].icon, "none");
    EXPECT_TRUE(run.dialogs[0].closed_by_answer);
}

// The stand-in sends `requests` close requests 300 ms apart to one target.
Scenario CloseRequests(const std::wstring& base, const std::wstring& behaviour, int requests,
                       const std::wstring& by = L"class", const std::wstring& timeout = L"60000") {
    TargetSetup target;
    target.id = "target";
    // Cases run side by side, so each caller passes a base of its own; otherwise two targets would
    // share a class name and one case's requests could reach the other's window.
    target.class_name = UniqueName(base);
    target.title = UniqueName(base + L"-title");
    target.behaviour = behaviour;
    // The value after --close has to be of the kind that --by names: the title for "title", the
    // class name for "class".
    Scenario scenario = StandIn({L"--close", by == L"class" ? target.class_name : target.title, L"--by", by,
                                 L"--requests", std::to_wstring(requests), L"--pause", L"300", L"--timeout", timeout});
    scenario.targets.push_back(target);
    return scenario;
}

// Five scenarios share this test name. The pool numbers the keys from the second on
// ("Harness.TargetBehaviours#2" up to "#5"), so the test has to use these constants rather than
// the bare name.
const std::string kNever =
    RegisterScenario("Harness.TargetBehaviours", [] { return CloseRequests(L"harness-never", L"never", 3); });
const std::string kAfter =
    RegisterScenario("Harness.TargetBehaviours", [] { return CloseRequests(L"harness-after", L"after:2", 3); });
const std::string kAsks =
    RegisterScenario("Harness.TargetBehaviours", [] { return CloseRequests(L"harness-asks", L"asks:1500", 2); });
// The short timeout of 700 ms lets both requests run out quickly; with the default of 60000 ms
// they would reach the scenario's own run limit.
const std::string kHangs = RegisterScenario(
    "Harness.TargetBehaviours", [] { return CloseRequests(L"harness-hangs", L"hangs", 2, L"class", L"700"); });
const std::string kByTitle = RegisterScenario("Harness.TargetBehaviours",
                                              [] { return CloseRequests(L"harness-title", L"closes", 1, L"title"); });

TEST(Harness, TargetBehaviours) {
    const struct {
        std::string key;
        size_t requests_logged;
        bool closes;
        DWORD timed_out;
    } cases[] = {
        {kNever, 3, false, 0},   // every request logged, never closes
        {kAfter, 2, true, 0},    // closes at the second; the third finds no window
        {kAsks, 1, true, 0},     // the first request waits for the answer
        {kHangs, 1, false, 2},   // the first request never returns, nor does the second
        {kByTitle, 1, true, 0},  // found by its title
    };
    for (const auto& c : cases) {
        const RunRecord& run = AwaitRun(c.key);
        SCOPED_TRACE(c.key + ": " + Describe(run));
        const TargetRecord& target = run.Target("target");
        EXPECT_EQ(target.requests.size(), c.requests_logged);
        EXPECT_EQ(target.Closed(), c.closes);
        EXPECT_EQ(run.exit_code, c.timed_out);
        // Starting at 1 leaves out logs with one request or none. The pause is 300 ms and the
        // bound 290, which leaves 10 ms for timer inaccuracy: requests at 1000 and 1295 pass, at
        // 1000 and 1280 they fail.
        for (size_t i = 1; i < target.requests.size(); ++i)
            EXPECT_GE(target.requests[i] - target.requests[i - 1], 290.0);
    }
    // The loop has already waited for this run, so this returns the same record without running
    // anything again.
    const TargetRecord& asking = AwaitRun(kAsks).Target("target");
    ASSERT_TRUE(asking.Time("answered").has_value());
    EXPECT_GE(*asking.Time("answered") - asking.requests[0], 1400.0);
    EXPECT_GE(AwaitRun(kAsks).Seconds(), 1.4);
}

}  // namespace
}  // namespace e2e
