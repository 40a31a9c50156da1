#pragma once
// The checker's warnings, each of one kind. The kinds are written down once,
// here: the list author's guide has a row for each in its table of warnings,
// in this order, and the tests hold the table to them.
#include <cstdint>
#include <string>

namespace app::check {

enum class WarningKind : std::uint8_t {
    // Of one row.
    EmptyClassName,          // CLASSNAME is empty
    FoundByTitle,            // the window found has the class name as its title
    SeveralWindowsOfClass,   // several top-level windows of the class, of one program
    ClassOfSeveralPrograms,  // windows of the class belong to several programs
    ValueCut,                // a value longer than the closer reads
    ExtraCells,              // more cells than the header names
    BlanksRemoved,           // blanks around a value
    RepeatedRow,             // the three values of an earlier row
    OtherNamespace,          // MUTEX carries another namespace prefix than the global one
    SharedSystemClass,       // CLASSNAME is a class that many programs' windows share
    SimilarClass,            // no window of the class, but a visible one of a class a letter or two apart
    // Of the list as a whole.
    NoListFile,       // the list file does not exist
    ServicesSession,  // the checker runs in session 0
    // Not a kind: how many there are. A new kind goes above.
    Count,
};

struct Warning {
    WarningKind kind;
    std::string text;  // UTF-8, one sentence, without the row number
};

}  // namespace app::check
