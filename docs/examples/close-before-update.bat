@echo off
rem Closes the applications listed in appcloser.dat (beside this file and
rem appcloser.exe) before an update, and stops the update when one of them
rem is still running. appcloser exits with 1 when every application closed
rem and with 0 otherwise; any other code (9009: it could not be started) is
rem no success either, so the test is for exactly 1.
"%~dp0appcloser.exe"
if %ERRORLEVEL% EQU 1 goto closed
echo Some applications are still running: the update stops here.
exit /b 1
:closed
echo All applications are closed: the update goes on.
exit /b 0
