// The mistakes of one row that the closer would not complain about, in words.
#include "app/check/row_warnings.h"

#include <string_view>

#include "app/check/name_distance.h"
#include "app/close_policy.h"
#include "app/list_table.h"
#include "app/quoted_value.h"
#include "rtl/ansi_text.h"
#include "rtl/text.h"

namespace app::check {

namespace {

// Turns the facts already gathered about one list row into sentences for the list's author.
// RowWarnings tests a filled RowCheck and its RowFacts one condition after another and appends a
// Warning for each that holds, changing neither input. The order of its tests is the order of the
// result, so it has to follow WarningKind. The helpers supply wording that takes some work:
// joining programs, cutting out a namespace prefix, and looking a class name up in a constant
// table.
struct SystemClass {
    std::string_view name;
    std::string_view what;
};

// The system's own classes and the common controls: every program that shows
// such a window shares them.
constexpr SystemClass SystemClasses[] = {
    {"#32768", "menus"},
    {"#32769", "the desktop"},
    {"#32770", "dialog boxes"},
    {"#32771", "the task switch window"},
    {"#32772", "icon titles"},
    {"Button", "buttons"},
    {"ComboBox", "combo boxes"},
    {"ConsoleWindowClass", "console windows"},
    {"Edit", "edit boxes"},
    {"IME", "input method windows"},
    {"ListBox", "list boxes"},
    {"MDIClient", "MDI client areas"},
    {"MSCTFIME UI", "input method windows"},
    {"ScrollBar", "scroll bars"},
    {"Static", "static texts"},
    {"tooltips_class32", "tooltips"},
};

// The namespace prefix that the value still carries once the closer has
// taken out every "Global\": the text before the probe name's next
// backslash ("Local\", "Session\1\", a private namespace).
// The backslash is searched by whole characters of the ANSI code page: the
// second byte of a double-byte character (0x5C in 表 of code page 932) is
// no backslash.
std::optional<std::string> OtherNamespacePrefix(const RowCheck& check) {
    constexpr std::string_view global = "Global\\";
    const std::string_view rest = std::string_view(check.probeName).substr(global.size());
    for (size_t at = 0; at < rest.size(); at += rtl::AnsiCharacterLength(rest, at)) {
        if (rest[at] == '\\') return std::string(rest.substr(0, at + 1));
    }
    return std::nullopt;
}

// "a.exe (process 12), b.exe (process 40) and c.exe (process 7)".
std::string ProgramsInWords(const std::vector<ProgramOfClass>& programs) {
    std::string text;
    for (size_t i = 0; i < programs.size(); ++i) {
        // Of three programs the second gets ", " and the third " and "; of two, the second gets "
        // and " at once.
        if (i > 0) text += i + 1 == programs.size() ? " and " : ", ";
        const ProgramOfClass& program = programs[i];
        text += (program.imageName.empty() ? std::string("a program") : program.imageName) + " (process " +
                std::to_string(program.processId) + ")";
    }
    return text;
}

}  // namespace

std::optional<std::string> SimilarVisibleClass(const std::string& className,
                                               const std::vector<sys::WindowFacts>& windows) {
    constexpr size_t kMostLettersApart = 2;
    std::optional<std::string> nearest;
    size_t nearestDistance = kMostLettersApart + 1;
    for (const sys::WindowFacts& window : windows) {
        if (!window.visible || window.className.empty()) continue;
        const size_t distance = EditDistance(className, window.className);
        if (distance == 0 || distance * 3 > className.size()) continue;
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = window.className;
        }
    }
    return nearest;
}

std::optional<std::string> SharedSystemClass(const std::string& className) {
    for (const SystemClass& shared : SystemClasses) {
        // The result is the table's description, such as "dialog boxes", not the class name;
        // RowWarnings puts it in parentheses.
        if (rtl::SameTextAscii(shared.name, className)) return std::string(shared.what);
    }
    return std::nullopt;
}

std::vector<Warning> RowWarnings(const RowCheck& check, const RowFacts& facts) {
    std::vector<Warning> warnings;
    const auto warn = [&warnings](WarningKind kind, std::string text) { warnings.push_back({kind, std::move(text)}); };
    if (check.className.empty()) {
        warn(WarningKind::EmptyClassName,
             "CLASSNAME is empty: it matches no window, so this row can never close anything");
    }
    if (check.foundBy == FoundBy::Title) {
        warn(WarningKind::FoundByTitle, "no window has the class " + QuotedValue(check.className) +
                                            "; the window found has it as its title: the closer asks it to close " +
                                            RequestCountInWords() +
                                            " times but never reports it as still open, because " + kLastLookInWords);
    }
    if (check.classPrograms.size() > 1) {
        warn(WarningKind::ClassOfSeveralPrograms,
             "windows of the class " + QuotedValue(check.className) + " belong to " +
                 std::to_string(check.classPrograms.size()) + " programs, " + ProgramsInWords(check.classPrograms) +
                 ": the closer asks whichever window it finds first to close, which may belong to another program "
                 "than the one meant");
    } else if (facts.windowsOfClass > 1) {
        warn(WarningKind::SeveralWindowsOfClass,
             std::to_string(facts.windowsOfClass) + " top-level windows have the class " +
                 QuotedValue(check.className) + ": each request goes to the first one found only");
    }
    for (const ValueFacts& value : facts.values) {
        if (value.fullValue.size() > value.value.size()) {
            warn(WarningKind::ValueCut, std::string(value.column) + " is " + std::to_string(value.fullValue.size()) +
                                            " bytes long: the closer uses only its first " +
                                            std::to_string(kListFieldSize) + ", " + QuotedValue(value.value));
        }
    }
    if (facts.cellCount > facts.headerCellCount) {
        warn(WarningKind::ExtraCells,
             "the line has " + std::to_string(facts.cellCount) + " cells, " +
                 std::to_string(facts.cellCount - facts.headerCellCount) +
                 " more than the header names: those are never read (a separator inside a value must be quoted)");
    }
    for (const ValueFacts& value : facts.values) {
        if (value.rawCell != value.trimmedCell) {
            warn(WarningKind::BlanksRemoved, std::string("blanks around ") + value.column +
                                                 " are removed: the closer uses " + QuotedValue(value.value));
        }
    }
    if (facts.repeatsRow) {
        warn(WarningKind::RepeatedRow,
             "repeats row " + std::to_string(*facts.repeatsRow) +
                 ": the closer handles it a second time, which normally finds nothing left to close");
    }
    if (const auto prefix = OtherNamespacePrefix(check)) {
        warn(WarningKind::OtherNamespace, "MUTEX carries the namespace prefix " + QuotedValue(*prefix) +
                                              ": the closer always probes the system-wide namespace, as " +
                                              QuotedValue(check.probeName) +
                                              ", which is not the mutex the application holds");
    }
    if (const auto shared = SharedSystemClass(check.className)) {
        warn(WarningKind::SharedSystemClass,
             "CLASSNAME " + QuotedValue(check.className) + " is a system class shared by many programs (" + *shared +
                 "): the closer would ask whichever such window it finds first to close");
    }
    if (facts.similarClass) {
        warn(WarningKind::SimilarClass, "no window has the class " + QuotedValue(check.className) +
                                            ", but a visible window has the class " + QuotedValue(*facts.similarClass) +
                                            ": if that is the application, write its class as it is; the closer "
                                            "counts this row as not running");
    }
    return warnings;
}

}  // namespace app::check
