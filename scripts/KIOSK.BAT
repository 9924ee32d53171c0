@echo off
rem The kiosk loop for MS-DOS: runs the launcher, runs the go.bat it leaves for the chosen
rem program, removes it and starts the launcher again. When the launcher ends without a
rem launch (Alt-X) it leaves no new go.bat, and the loop ends.
rem
rem   KIOSK [catalogue-directory]
rem
rem The catalogue directory (the current one when none is given) holds LAUNCHER.CFG and
rem CHANGE.LOG. ZENTRAVX.EXE must be in the PATH; change the name below to run another.
rem The launcher never deletes go.bat itself, so this loop removes it, before each start
rem as well, so that an old one is never run twice.
rem MS-DOS has no suspend key. Ctrl-C or Ctrl-Break while a batch file runs makes COMMAND.COM
rem ask "Terminate batch job (Y/N)?", and Y ends the loop; no batch command can prevent it,
rem so a kiosk PC needs a keyboard without Break or a shell replacement that restarts the loop.
if not "%1"=="" cd %1
:start
if exist go.bat del go.bat
ZENTRAVX.EXE
if not exist go.bat goto end
call go.bat
del go.bat
goto start
:end
