@echo off

rem        Harbourne

:start
cls
dospilot %1
if not started goto nomenu
if errorlevel==1 goto exitmenu
call lastchce.bat
shift
goto start
:exitmenu
if errorlevel==2 if not errorlevel==3 goto end
call lastchce.bat
echo Enter MENU to return to the menu.
goto end
:nomenu
echo The menu program DOSPILOT could not be started.
:end
