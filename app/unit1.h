#pragma once
// The program's only window, Form1: a small always-on-top progress window
// that, once shown, walks the list file beside the executable and asks each
// listed application to close, then closes itself. The exit code tells the
// caller whether every application closed (1) or at least one was reported
// as not closed (0).
#include <cstdint>
#include <string>

#include "app/list_file_system.h"
#include "app/row_decision.h"
#include "app/row_programs.h"
#include "csvtable/csv_dataset.h"
#include "db/string_field.h"
#include "sys/mutex_probe.h"
#include "ui/button.h"
#include "ui/display_text.h"
#include "ui/form.h"
#include "ui/panel.h"
#include "ui/timer.h"

namespace app {

class TForm1 : public ui::TForm {
    // The list as the table reads it: in the ANSI code page, whatever its
    // author saved it in. First, so that it outlives the table.
    ListFileSystem listFiles_;

public:
    // Builds the components with the stored layout; the table stays closed.
    TForm1();
    ~TForm1() override;

    // Components, in their declaration order (members are made in this order
    // and destroyed in the reverse one: the button before its panel, the
    // fields before their table).
    csvtable::TCsvDataSet CsvDataSet1;
    ui::TTimer Timer1;
    db::TStringField CsvDataSet1APPLICATIONNAME;
    db::TStringField CsvDataSet1CLASSNAME;
    ui::TPanel Panel1;
    ui::TButton Button1;
    db::TStringField CsvDataSet1MUTEX;

    // Hidden action: appends the sample row "app Name", "class Name" and an
    // empty mutex to the list file. Not guarded: its errors go to the
    // application's default handling.
    void Button1Click(ui::TObject* Sender);
    // One-shot start: switches the timer off, walks the list, closes the form.
    void Timer1Timer(ui::TObject* Sender);
    // Sets the exit code to 1 and points the table at the list file.
    void FormCreate(ui::TObject* Sender);
    // The run cannot see the users' desktop and closes through copies in
    // their sessions (app/sessions/); set before the message loop runs.
    void SetReachesUserSessions(bool reaches) { reachesUserSessions_ = reaches; }

private:
    // Walks the list once, row by row; an error ends the walk, is shown in
    // the plain box and sets the exit code to 0: the listed applications
    // may still run. No error leaves it.
    void ProcessList();
    // Shows which application is being closed, probes its mutex, asks its
    // window to close and waits for its program to end; reports an
    // application that could not be closed.
    void CloseApplication(const std::string& applicationName, const std::string& className,
                          const std::string& mutexName);
    // True when the application runs under another user (its mutex exists
    // and no window of it is on this desktop) and that has been reported.
    // answer: what the probe found, for the second look once the window has
    // gone.
    bool ProbeSessionMutex(const std::string& probeName, const std::string& applicationName,
                           const std::string& className, sys::MutexProbeAnswer& answer);
    // Once the row's window has gone (after the request that returned at
    // wentAt): waits for the programs kept, looks at the mutex again where
    // the probe found it, and reports the row.
    void AwaitProgramsOfRow(const std::string& applicationName, const std::string& probeName,
                            sys::MutexProbeAnswer firstProbe, const RowPrograms& programs, std::int64_t wentAt);
    // Reports a decision that is a failure (app/row_decision.h): shows it in
    // the error dialog and, once answered, sets the exit code to 0.
    static void Report(RowDecision decision, const std::string& applicationName);

    // The record of the walk (app/record/run_record.h): how the list read, and a
    // step of the current row.
    void RecordListRead();
    void RecordRow(const std::string& line) const;
    // Once the list has been read: closes through copies in the signed-in
    // users' sessions, where there are any and rows to close, and sets the
    // exit code from theirs. False when the walk is this run's to do.
    bool CloseInUserSessionsOfList();

    int row_ = 0;  // the row being handled, counted from 1
    bool reachesUserSessions_ = false;
};

extern TForm1* Form1;

}  // namespace app
