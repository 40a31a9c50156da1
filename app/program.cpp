// The program entry's work: the application, Form1, the message loop, the exit code.
#include "app/program.h"

#include "app/run_record.h"
#include "app/unit1.h"
#include "rtl/exit_code.h"
#include "ui/application.h"

namespace app {

int RunProgram() {
    ui::Application->Initialize();
    ui::Application->CreateForm(Form1);
    ui::Application->Run();
    Record("exit code " + std::to_string(rtl::ExitCode()));
    return rtl::ExitCode();
}

}  // namespace app
