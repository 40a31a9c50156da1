// Form1: its stored layout, the one-shot start, the walk over the list and the sample row.
#include "app/unit1.h"

#include <exception>

#include "app/list_error_message.h"
#include "app/list_file_path.h"
#include "app/list_table.h"
#include "app/quoted_value.h"
#include "app/record/run_record.h"
#include "app/session_note.h"
#include "app/sessions/session_copies.h"
#include "rtl/ansi_text.h"
#include "rtl/exception.h"
#include "rtl/exit_code.h"
#include "rtl/module_path.h"
#include "ui/application.h"
#include "ui/dialogs.h"
#include "ui/graphics.h"

namespace app {

TForm1* Form1 = nullptr;

TForm1::TForm1() : Panel1(*this), Button1(Panel1) {
    SetBorderStyle(ui::TBorderStyle::bsToolWindow);
    SetCaption(ui::Utf8Text("アプリケーション終了処理中..."));
    SetClientSize(280, 105);
    SetColor(ui::clBtnFace);
    SetFont(ui::TFont{"Tahoma", -11, ui::clWindowText, ui::kDefaultCharset});
    SetFormStyle(ui::TFormStyle::fsStayOnTop);
    SetPosition(ui::TPosition::poScreenCenter);
    OnCreate = [this](ui::TObject* sender) { FormCreate(sender); };

    ConfigureListTable(CsvDataSet1);
    CsvDataSet1.SetFileSystem(listFiles_);

    Timer1.SetInterval(1);
    Timer1.SetOnTimer([this](ui::TObject* sender) { Timer1Timer(sender); });

    BindListField(CsvDataSet1APPLICATIONNAME, "CsvDataSet1APPLICATIONNAME", "APPLICATIONNAME", CsvDataSet1);
    BindListField(CsvDataSet1CLASSNAME, "CsvDataSet1CLASSNAME", "CLASSNAME", CsvDataSet1);

    Panel1.SetAlign(ui::TAlign::alClient);

    Button1.SetBounds(176, 48, 75, 25);
    Button1.SetCaption(ui::Utf8Text("Button1"));
    Button1.SetVisible(false);
    Button1.OnClick = [this](ui::TObject* sender) { Button1Click(sender); };

    BindListField(CsvDataSet1MUTEX, "CsvDataSet1MUTEX", "MUTEX", CsvDataSet1);
    // An error the table cannot raise (an observer's) is shown as any other
    // error that leaves an event.
    CsvDataSet1.OnObserverError = [](db::TDataSet&, const rtl::Exception& error) {
        ui::Application->HandleException(error);
    };
}

TForm1::~TForm1() {
    if (Form1 == this) Form1 = nullptr;
}

void TForm1::FormCreate(ui::TObject*) {
    rtl::SetExitCode(1);
    CsvDataSet1.SetFileName(ListFilePath(rtl::ModuleFileName()));
}

void TForm1::Timer1Timer(ui::TObject*) {
    // Off first: the walk's message boxes run message loops in which the
    // timer would otherwise tick again and start the walk a second time.
    Timer1.SetEnabled(false);
    ProcessList();
    Close();
}

namespace {

// The text of the plain box for an error, as the checker prints it too.
ui::DisplayText MessageOf(const std::exception& error) {
    const ListErrorMessage message = ListErrorMessageOf(error);
    return ui::AnsiText(message.ansi) + ui::Utf8Text(message.utf8);
}

}  // namespace

void TForm1::ProcessList() {
    row_ = 0;
    bool opened = false;
    // First, so that a reader of the record knows why no window was found.
    if (const std::optional<std::string> note = ServicesSessionNote()) Record(*note);
    try {
        CsvDataSet1.OpenTable();
        opened = true;
        RecordListRead();
        if (reachesUserSessions_ && CloseInUserSessionsOfList()) return;
        try {
            CsvDataSet1.MoveFirst();
            while (!CsvDataSet1.AtEnd()) {
                ++row_;
                const std::string mutexName = CsvDataSet1MUTEX.FieldAsString();
                const std::string className = CsvDataSet1CLASSNAME.FieldAsString();
                const std::string applicationName = CsvDataSet1APPLICATIONNAME.FieldAsString();
                RecordRow("APPLICATIONNAME " + QuotedValue(applicationName) + ", CLASSNAME " + QuotedValue(className) +
                          ", MUTEX " + QuotedValue(mutexName));
                CloseApplication(applicationName, className, mutexName);
                CsvDataSet1.MoveNext();
            }
        } catch (...) {
            CsvDataSet1.CloseTable();
            throw;
        }
        CsvDataSet1.CloseTable();
    } catch (const std::exception& error) {
        // Errors of the program's own family, and any other (out of memory,
        // say) so that the window still closes and the run still ends: their
        // message in the plain box. The walk did not get through the list,
        // so its caller must not read that all applications closed.
        const ui::DisplayText message = MessageOf(error);
        Record(opened
                   ? "the walk ended after row " + std::to_string(row_) + ": " + ui::Utf8Of(message)
                   : "list " + rtl::Utf8FromAnsi(CsvDataSet1.FileName()) + " cannot be read: " + ui::Utf8Of(message));
        RecordBox("plain", ui::ShowMessage(message), message);
        rtl::SetExitCode(0);
    }
}

void TForm1::RecordListRead() {
    const std::string list = "list " + rtl::Utf8FromAnsi(CsvDataSet1.FileName()) + ": ";
    const std::optional<ListEncoding> encoding = listFiles_.Encoding();
    if (!encoding) {
        Record(list + "no such file, nothing to close");
        return;
    }
    const int rows = CsvDataSet1.RecordCount();
    Record(list + std::to_string(rows) + (rows == 1 ? " row, " : " rows, ") + ListEncodingName(*encoding));
}

bool TForm1::CloseInUserSessionsOfList() {
    // An empty list, or none, has nothing to close anywhere.
    const int rows = listFiles_.Encoding() ? CsvDataSet1.RecordCount() : 0;
    if (rows == 0) return false;
    const sys::SessionSearch found = sys::SignedInSessions();
    if (found.sessions.empty()) {
        Record("no user is signed in to any session: this run closes in its own");
        return false;
    }
    CsvDataSet1.CloseTable();
    rtl::SetExitCode(CloseInUserSessions(found, rows));
    return true;
}

void TForm1::RecordRow(const std::string& line) const { Record("row " + std::to_string(row_) + ": " + line); }

void TForm1::Button1Click(ui::TObject*) {
    CsvDataSet1.OpenTable();
    CsvDataSet1.AppendRow();
    CsvDataSet1APPLICATIONNAME.SetFieldAsString("app Name");
    CsvDataSet1CLASSNAME.SetFieldAsString("class Name");
    CsvDataSet1.PostRow();
    CsvDataSet1.CloseTable();
}

}  // namespace app
