#include "tests/e2e/driver/scenario.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>

#include "tests/e2e/driver/case_folder.h"
#include "tests/e2e/driver/child_process.h"
#include "tests/e2e/driver/service_run.h"
#include "tests/e2e/support/file_bytes.h"
#include "tests/e2e/support/monotonic_clock.h"
#include "tests/e2e/support/wide_text.h"

namespace e2e {

namespace {

const DWORD kHelperStartLimitMs = 30000;

// The first record of the event that the writer logs; none when it ended or
// took too long.
std::optional<LogRecord> AwaitLogRecord(const std::wstring& log, const std::string& event, ChildProcess& writer) {
    // Counts only the sleeps, 600 rounds of 50 ms, so the real limit is somewhat longer than 30 s
    // when reading the log is slow.
    for (DWORD waited = 0; waited < kHelperStartLimitMs; waited += 50) {
        for (const LogRecord& record : ReadLogRecords(log))
            if (!record.empty() && record[0] == event) return record;
        // A writer that has ended logs nothing more, so the caller learns of a failed start at
        // once instead of after the full limit.
        if (writer.HasEnded()) return std::nullopt;
        Sleep(50);
    }
    return std::nullopt;
}

bool WaitForLogRecord(const std::wstring& log, const std::string& event, ChildProcess& writer) {
    return AwaitLogRecord(log, event, writer).has_value();
}

std::vector<std::string> SplitButtons(const std::string& joined) {
    std::vector<std::string> buttons;
    // An empty field means no buttons; without this line it would come out as one button with an
    // empty name.
    if (joined.empty()) return buttons;
    size_t start = 0;
    // Each round cuts the text before the next bar, and the rest after the last bar is added
    // below: "OK|Cancel" yields "OK" in the loop and "Cancel" after it.
    for (size_t bar; (bar = joined.find('|', start)) != std::string::npos; start = bar + 1)
        buttons.push_back(joined.substr(start, bar - start));
    buttons.push_back(joined.substr(start));
    return buttons;
}

void ReadWatcherLog(const std::wstring& log, RunRecord& run) {
    for (const LogRecord& record : ReadLogRecords(log)) {
        if (record[0] == "dialog" && record.size() == 9) {
            DialogRecord dialog;
            dialog.time = std::stod(record[1]);
            dialog.title = record[2];
            dialog.icon = record[3];
            dialog.buttons = SplitButtons(record[4]);
            dialog.offset_x = std::stoi(record[5]);
            dialog.offset_y = std::stoi(record[6]);
            dialog.text = record[7];
            dialog.beside = record[8];
            run.dialogs.push_back(dialog);
        } else if (record[0] == "gone" && record.size() == 2 && !run.dialogs.empty()) {
            run.dialogs.back().gone = std::stod(record[1]);
        } else if (record[0] == "answered" && record.size() == 4 && !run.dialogs.empty()) {
            run.dialogs.back().answer = record[2];
            run.dialogs.back().closed_by_answer = record[3] == "1";
        } else if (record[0] == "window" && record.size() == 9) {
            run.windows.push_back({record[2], std::stoi(record[3]), std::stoi(record[4]), record[5] == "1",
                                   record[6] == "1", std::stoi(record[7]), std::stoi(record[8])});
        }
    }
}

TargetRecord ReadTargetLog(const std::wstring& log) {
    TargetRecord target;
    // Close requests stay among the events as well; requests only repeats their times for easy
    // counting and comparing.
    target.events = ReadLogRecords(log);
    for (const LogRecord& record : target.events)
        if (record[0] == "close") target.requests.push_back(std::stod(record[1]));
    return target;
}

std::vector<std::wstring> TargetArguments(const TargetSetup& setup, const std::wstring& log) {
    std::vector<std::wstring> arguments{L"--log", log, L"--behaviour", setup.behaviour};
    if (!setup.mutex.empty()) arguments.insert(arguments.end(), {L"--mutex", setup.mutex});
    // Without a window, the setup's class name and title are not passed on at all.
    if (setup.window) {
        arguments.insert(arguments.end(), {L"--class", setup.class_name, L"--title", setup.title});
    } else {
        arguments.insert(arguments.end(), {L"--window", L"no"});
    }
    if (!setup.linger.empty()) arguments.insert(arguments.end(), {L"--linger", setup.linger});
    if (!setup.second_window.empty()) arguments.insert(arguments.end(), {L"--second-window", setup.second_window});
    return arguments;
}

// The target program as the setup names it: the suite's own, or a copy of it
// under another file name (a program of another name with windows of the
// same class), made once per case beside the logs.
std::wstring TargetProgram(const TargetSetup& setup, const CaseFolder& folder) {
    const std::wstring target = ProgramBesideThisOne(L"e2e_target.exe");
    if (setup.image.empty()) return target;
    const std::wstring copy = folder.LogFile(setup.image);
    // Not inherited by any child (see the program's copy below).
    if (!CopyFileW(target.c_str(), copy.c_str(), FALSE))
        throw std::runtime_error("cannot copy the target as " + Utf8FromWide(setup.image));
    return copy;
}

// A file that a started process writes its output into, read back at the end.
class OutputFile {
public:
    explicit OutputFile(const std::wstring& path) : path_(path) {
        // The started process can write through this handle only if it inherits it, hence TRUE
        // here, unlike the copies made with CopyFileW.
        SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
        handle_ = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle_ == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot make " + Utf8FromWide(path));
    }
    ~OutputFile() { Close(); }
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    HANDLE Handle() const { return handle_; }
    // Closes the suite's handle before reading, so call it only after the process has ended and
    // Handle() is no longer needed. A file that cannot be read counts as empty output.
    std::string Contents() {
        Close();
        return FileBytes(path_).value_or(std::string());
    }

private:
    // Resetting the handle makes a second call harmless: the destructor runs this again after
    // Contents.
    void Close() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
    }
    std::wstring path_;
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

// One run of the program (or of its launcher) with its watcher. The
// program's folder for temporary files is the case's own, so that cases
// side by side keep their record files apart.
void RunProgramOnce(const Scenario& scenario, const CaseFolder& folder, int index, HANDLE output, HANDLE error_output,
                    RunRecord& run) {
    const std::wstring suffix = index == 0 ? L"" : L"-" + std::to_wstring(index + 1);
    if (scenario.as_service) {
        const ServiceRunResult service = RunUnderService(
            run.program, folder.TempFolder(), folder.LogFile(L"service" + suffix + L".log"), scenario.run_limit_ms);
        if (!service.started) throw std::runtime_error("the service did not start the program: " + service.failure);
        if (index == 0) run.started = service.started_at;
        run.ended = service.ended_at;
        run.ended_in_time = service.ended_in_time;
        run.exit_code = service.exit_code;
        run.service_station = service.station;
        // The record as its file holds it, each run's appended.
        run.record.clear();
        const std::optional<std::string> file = FileBytes(folder.TempFile(L"appcloser.log"));
        for (size_t at = 0; file && at < file->size();) {
            const size_t end = file->find("\r\n", at);
            if (end == std::string::npos) break;
            run.record.push_back(file->substr(at, end - at));
            at = end + 2;
        }
        return;
    }
    // With a record, the listener starts the program as its debugger.
    const std::wstring record_log = folder.LogFile(L"record" + suffix + L".log");
    std::wstring started = scenario.launcher.empty() ? run.program : scenario.launcher;
    std::vector<std::wstring> arguments = scenario.program_arguments;
    if (scenario.record) {
        started = ProgramBesideThisOne(L"e2e_listener.exe");
        arguments = {L"--log", record_log, L"--program", run.program};
        if (scenario.hidden_station) arguments.insert(arguments.end(), {L"--station", L"hidden"});
    }
    const EnvironmentChanges environment{{L"TMP", folder.TempFolder()}, {L"TEMP", folder.TempFolder()}};
    ChildProcess program(started, arguments, folder.ProgramFolder(), /*suspended=*/true, output, error_output,
                         environment);
    std::wstring watched_process = std::to_wstring(program.Id());
    double started_at = 0;
    if (scenario.record) {
        // The program the listener started runs at once: the watcher follows
        // it from then on, and its boxes wait for it.
        started_at = MonotonicMilliseconds();
        program.Resume();
        const std::optional<LogRecord> listening = AwaitLogRecord(record_log, "started", program);
        if (!listening || listening->size() < 3) throw std::runtime_error("the listener did not start the program");
        watched_process = WideFromUtf8((*listening)[2]);
    }
    const std::wstring watcher_log = folder.LogFile(L"watcher" + suffix + L".log");
    const std::vector<std::wstring> watched = scenario.watch_image.empty()
                                                  ? std::vector<std::wstring>{L"--process", watched_process}
                                                  : std::vector<std::wstring>{L"--image", scenario.watch_image};
    std::vector<std::wstring> watcher_arguments = watched;
    watcher_arguments.insert(watcher_arguments.end(), {L"--log", watcher_log, L"--answer", scenario.answer});
    ChildProcess watcher(ProgramBesideThisOne(L"e2e_watcher.exe"), watcher_arguments, folder.ProgramFolder());
    // A watcher that waits for an image starts watching only once the
    // program it waits for runs.
    if (scenario.watch_image.empty() && !WaitForLogRecord(watcher_log, "watching", watcher))
        throw std::runtime_error("the watcher did not start");

    if (!scenario.record) {
        started_at = MonotonicMilliseconds();
        program.Resume();
    }
    if (index == 0) run.started = started_at;
    run.ended_in_time = program.WaitForExit(scenario.run_limit_ms);
    run.ended = MonotonicMilliseconds();
    if (run.ended_in_time) {
        run.exit_code = program.ExitCode();
    } else {
        program.Terminate();
    }
    if (!watcher.WaitForExit(10000)) throw std::runtime_error("the watcher did not end with the program");
    ReadWatcherLog(watcher_log, run);
    for (const LogRecord& record : ReadLogRecords(record_log)) {
        if (record[0] == "line" && record.size() == 3) run.record.push_back(record[2]);
    }
}

struct BoxSearch {
    DWORD process_id;
    bool found = false;
};

BOOL CALLBACK FindBoxOfProcess(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<BoxSearch*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t class_name[16] = {};
    GetClassNameW(window, class_name, 16);
    if (owner != search->process_id || !IsWindowVisible(window) || std::wstring(class_name) != L"#32770") return TRUE;
    search->found = true;
    return FALSE;
}

// The process shows a message box (a question to its user).
bool ShowsBox(DWORD process_id) {
    BoxSearch search{process_id};
    EnumWindows(FindBoxOfProcess, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void Run(const Scenario& scenario, const std::wstring& product, RunRecord& run) {
    CaseFolder folder;
    const std::filesystem::path program_name = std::filesystem::path(product).filename();
    const std::wstring list_name = scenario.list_name.empty()
                                       ? std::filesystem::path(program_name).replace_extension(L".dat").wstring()
                                       : scenario.list_name;
    run.program = folder.ProgramFile(program_name.wstring());
    run.hidden_station = scenario.hidden_station;
    // CopyFileW's handles are inherited by no child: a program that another
    // case starts meanwhile must not hold this copy open, or it cannot start
    // (error 32).
    if (!CopyFileW(product.c_str(), run.program.c_str(), TRUE))
        throw std::runtime_error("cannot copy the program (error " + std::to_string(GetLastError()) + ")");
    if (scenario.list_file) folder.WriteProgramFile(list_name, *scenario.list_file);
    for (const auto& [name, bytes] : scenario.extra_files) folder.WriteProgramFile(name, bytes);
    run.list_file_before = folder.ReadProgramFile(list_name);
    run.listing_before = folder.ProgramFolderListing();

    std::vector<std::unique_ptr<ChildProcess>> targets;
    for (const TargetSetup& setup : scenario.targets) {
        const std::wstring log = folder.LogFile(L"target-" + WideFromUtf8(setup.id) + L".log");
        targets.push_back(std::make_unique<ChildProcess>(TargetProgram(setup, folder), TargetArguments(setup, log),
                                                         folder.ProgramFolder()));
        if (!WaitForLogRecord(log, "ready", *targets.back()))
            throw std::runtime_error("target " + setup.id + " did not get ready");
    }

    for (const auto& [name, bytes] : scenario.temp_files) folder.WriteTempFile(name, bytes);
    for (const auto& [name, target] : scenario.temp_links) folder.MakeTempLink(name, target);

    std::optional<OutputFile> output;
    std::optional<OutputFile> error_output;
    if (scenario.capture_output) {
        output.emplace(folder.LogFile(L"output.txt"));
        error_output.emplace(folder.LogFile(L"error.txt"));
    }
    for (int index = 0; index < scenario.runs && (index == 0 || run.ended_in_time); ++index) {
        RunProgramOnce(scenario, folder, index, output ? output->Handle() : nullptr,
                       error_output ? error_output->Handle() : nullptr, run);
    }
    if (output) run.output = output->Contents();
    if (error_output) run.error_output = error_output->Contents();
    for (size_t i = 0; i < targets.size(); ++i) {
        TargetRecord& target = run.targets[scenario.targets[i].id];
        target.running_after_run = !targets[i]->HasEnded();
        target.box_open_after_run = target.running_after_run && ShowsBox(targets[i]->Id());
    }
    run.temp_folder = folder.TempFolder();
    run.temp_files = folder.TempFiles();

    for (const TargetSetup& setup : scenario.targets) {
        TargetRecord& target = run.targets[setup.id];
        const TargetRecord logged = ReadTargetLog(folder.LogFile(L"target-" + WideFromUtf8(setup.id) + L".log"));
        target.requests = logged.requests;
        target.events = logged.events;
    }
    run.list_file_after = folder.ReadProgramFile(list_name);
    run.listing_after = folder.ProgramFolderListing();
}

}  // namespace

// Gives the first occurrence: with "close" logged at 100 and 400, Time("close") is 100.
std::optional<double> TargetRecord::Time(const std::string& event) const {
    for (const LogRecord& record : events)
        if (record[0] == event && record.size() > 1) return std::stod(record[1]);
    return std::nullopt;
}

std::optional<std::string> RunRecord::RecordFile() const {
    const std::wstring name = std::filesystem::path(program).filename().replace_extension(L".log").wstring();
    auto found = temp_files.find(Utf8FromWide(name));
    if (found == temp_files.end()) return std::nullopt;
    return found->second;
}

const TargetRecord& RunRecord::Target(const std::string& id) const {
    // An unknown id yields this empty record, so a check on it fails as not closed instead of
    // crashing. It is static because a reference to it is returned.
    static const TargetRecord none;
    auto found = targets.find(id);
    return found == targets.end() ? none : found->second;
}

std::string Describe(const RunRecord& run) {
    char line[160];
    // Times count from the program's start: with started at 5000, an event at 6250 prints as 1.250
    // s and a target ready at 4200 as -0.800 s.
    auto at = [&](double time) { return (time - run.started) / 1000.0; };
    std::string story = "run of " + Utf8FromWide(run.program) + "\n";
    std::snprintf(line, sizeof line, "  %s after %.2f s, exit code %lu\n",
                  run.ended_in_time ? "ended" : "ended by the suite", run.Seconds(), run.exit_code);
    story += line;
    for (const auto& [id, target] : run.targets) {
        for (const LogRecord& event : target.events) {
            std::snprintf(line, sizeof line, "  %7.3f s target %s: %s\n", at(std::stod(event[1])), id.c_str(),
                          event[0].c_str());
            story += line;
        }
    }
    for (const DialogRecord& dialog : run.dialogs) {
        std::snprintf(line, sizeof line, "  %7.3f s dialog, icon %s, answered %s: ", at(dialog.time),
                      dialog.icon.c_str(), dialog.answer.c_str());
        // Title and text are appended as strings, since snprintf would cut them off at the size of
        // the buffer.
        story += line + dialog.title + ": " + dialog.text + " (beside it: " + dialog.beside + ")\n";
    }
    return story;
}

RunRecord RunScenario(const Scenario& scenario, const std::wstring& program_under_test) {
    RunRecord run;
    try {
        const std::wstring& program = scenario.program.empty() ? program_under_test : scenario.program;
        if (program.empty()) throw std::runtime_error("no program under test was given (--program)");
        Run(scenario, program, run);
    } catch (const std::exception& error) {
        run.harness_error = error.what();
    }
    return run;
}

}  // namespace e2e
