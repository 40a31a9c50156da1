@echo off
rem A deployment system's step: closes the applications listed in
rem appcloser.dat (beside this file and appcloser.exe), then runs the update.
rem When an application is still running, it returns 1618, which deployment
rem systems retry later by default. appcloser exits with 1 when every
rem application closed, and with 0 otherwise; any other code (9009: it could
rem not be started) is no success either.
"%~dp0appcloser.exe"
if %ERRORLEVEL% EQU 1 goto closed
echo Some applications are still running: retry later.
exit /b 1618
:closed
echo All applications are closed: the update goes on.
rem Your update here; its exit code is the step's:
rem "%~dp0setup.exe" /quiet
rem exit /b %ERRORLEVEL%
exit /b 0
