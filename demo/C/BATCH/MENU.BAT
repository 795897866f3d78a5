@echo off

rem        Harbourne

:start
cls
dospilot %1
if errorlevel==1 goto exitmenu
call lastchce.bat
shift
goto start
:exitmenu
call lastchce.bat
echo Enter MENU to return to the menu.
