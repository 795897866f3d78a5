@echo off
rem   The demo's start-up: the search path, then the menu.  The first time
rem   (no MENULIST.DAT yet) the menu builds its list from C:\BATCH.
path C:\MENU;C:\BATCH
if not exist C:\MENU\MENULIST.DAT menu /r
menu
