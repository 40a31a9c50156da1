// The checker's command line, its output and its exit code.
#include "app/check/checker.h"

#include <exception>
#include <optional>

#include "app/check/check_report.h"
#include "app/check/header_hint.h"
#include "app/check/list_check.h"
#include "app/list_encoding_error.h"
#include "app/list_error_message.h"
#include "app/list_file_path.h"
#include "rtl/ansi_text.h"
#include "rtl/module_path.h"
#include "sys/console.h"
#include "sys/window_survey.h"

namespace app::check {

namespace {

// Turns the command line into either a window listing or the check of one list, and the outcome
// into one of three exit codes. RunChecker has ParseArguments fill the Options, then serves help
// first, --windows second and the list check last. Answers go to the standard output, while
// failures and the usage after a wrong command line go to the standard error. CheckListCommand
// catches what CheckList throws so that it can add a hint; other standard exceptions end in
// RunChecker's own handler.
constexpr const char* Usage =
    "usage: appcloser-check [LIST] [--json]\n"
    "       appcloser-check --windows [--json]\n"
    "\n"
    "Shows what appcloser would do with LIST (default: appcloser.dat beside this\n"
    "program) on this desktop now, without closing anything, and warns of rows\n"
    "that would not do what they seem to. --windows lists the visible top-level\n"
    "windows with their class names. --json prints one JSON document.\n"
    "Exit code: 0 no warning, 1 warnings, 2 the list cannot be read or the\n"
    "command line is wrong.\n";

struct Options {
    // Unset means the default list beside the program. An empty argument still counts as a given
    // list, because the optional then holds an empty string.
    std::optional<std::string> list;
    bool json = false;
    bool windows = false;
    bool help = false;
};

// Nothing when the command line is wrong.
std::optional<Options> ParseArguments(const std::vector<std::string>& arguments) {
    Options options;
    for (const std::string& argument : arguments) {
        if (argument == "--json") {
            options.json = true;
        } else if (argument == "--windows") {
            options.windows = true;
        } else if (argument == "--help" || argument == "-h" || argument == "/?") {
            options.help = true;
        } else if (argument.rfind("-", 0) == 0 || options.list) {
            // Searching backwards from position 0 can match only at the start, so an unknown
            // option such as --jsn ends here, and so does a second list path.
            return std::nullopt;
        } else {
            options.list = argument;
        }
    }
    // Tested after the loop so that the pair is refused in either order.
    if (options.windows && options.list) return std::nullopt;
    return options;
}

// The message the closer's box would show, in UTF-8.
std::string MessageOf(const std::exception& error) {
    const ListErrorMessage message = ListErrorMessageOf(error);
    // Only the first part of the message is in the ANSI code page; the second is already UTF-8 and
    // must not be converted again.
    return rtl::Utf8FromAnsi(message.ansi) + message.utf8;
}

int CheckListCommand(const Options& options) {
    const std::string path = options.list ? *options.list : CloserListPathBeside(rtl::ModuleFileName());
    ListCheck check;
    try {
        check = CheckList(path);
    } catch (const std::exception& error) {
        std::string message = MessageOf(error) + "\n";
        // The closer's message says what failed; the hint, what to change in
        // the first line. An encoding error names its place itself, and
        // reading the first line would only meet it again.
        const bool encoding = dynamic_cast<const EListEncodingError*>(&error) != nullptr;
        if (const auto firstLine = encoding ? std::nullopt : FirstLineOfList(path)) {
            if (const auto hint = HeaderHint(*firstLine)) message += "hint: " + *hint + "\n";
        }
        // Nothing has gone to the standard output at this point, so a script that asked for --json
        // gets no partial document.
        sys::WriteStandardError(message);
        return kExitUnusable;
    }
    sys::WriteStandardOutput(options.json ? ReportJson(check) : ReportText(check));
    return check.WarningCount() > 0 ? kExitWarnings : kExitClean;
}

}  // namespace

int RunChecker(const std::vector<std::string>& arguments) {
    const std::optional<Options> options = ParseArguments(arguments);
    if (!options) {
        sys::WriteStandardError(Usage);
        return kExitUnusable;
    }
    if (options->help) {
        sys::WriteStandardOutput(Usage);
        return kExitClean;
    }
    try {
        if (options->windows) {
            const std::vector<sys::WindowFacts> windows = sys::TopLevelWindows();
            sys::WriteStandardOutput(options->json ? WindowsJson(windows) : WindowsText(windows));
            // A listing has no warnings to report, so this code is returned even when no window is
            // visible.
            return kExitClean;
        }
        return CheckListCommand(*options);
    } catch (const std::exception& error) {
        sys::WriteStandardError("appcloser-check: " + MessageOf(error) + "\n");
        return kExitUnusable;
    }
}

}  // namespace app::check
