@echo off
rem The kiosk loop for MS-DOS: runs the launcher, runs the go.bat it leaves for the chosen
rem program, goes back to the catalogue directory and starts the launcher again. When the
rem launcher ends without a launch (Alt-X) it leaves no new go.bat, and the loop ends.
rem
rem   KIOSK [catalogue-directory]
rem
rem The catalogue directory holds LAUNCHER.CFG and CHANGE.LOG: a full path such as C:\KIOSK on
rem the drive the loop starts on (cd does not change drives), or, when none is given, the
rem current directory. ZENTRAVX.EXE must be in the PATH; change the name below to run another.
rem
rem go.bat changes back to the directory it started in with the PROMPT $P trick; a shell
rem without PROMPT (DOSBox's) leaves it in the program's directory, so the loop itself goes
rem back to the catalogue directory every round, to the drive as well when it knows it.
rem
rem The launcher never deletes go.bat itself, so this loop removes it before each start, so
rem that only a go.bat of this round's launcher is ever run. One that del cannot remove (a
rem read-only file or disk) cannot be told from a new one: the loop says so and stops.
rem
rem MS-DOS has no suspend key. Ctrl-C or Ctrl-Break while a batch file runs makes COMMAND.COM
rem ask "Terminate batch job (Y/N)?", and Y ends the loop; no batch command can prevent it,
rem so a kiosk PC needs a keyboard without Break or a shell replacement that restarts the loop.
set KIOSKDRV=
set KIOSKDIR=%1
if not "%1"=="" goto start
rem No directory given: PROMPT's $N and $P make a nested command interpreter print the current
rem drive and directory as SET lines into kioskdr2.bat, as go.bat does for _CD. DOSBox's own
rem shell (the one whose COMSPEC is Z:\COMMAND.COM) has no PROMPT and would only print errors.
if "%COMSPEC%"=="Z:\COMMAND.COM" goto nodir
>kioskdr1.bat echo @PROMPT SET KIOSKDRV=$N:$_SET KIOSKDIR=$P
>kioskdr2.bat command /c kioskdr1.bat
call kioskdr2.bat
del kioskdr1.bat
del kioskdr2.bat
if "%KIOSKDIR%"=="" goto nodir
:start
%KIOSKDRV%
cd %KIOSKDIR%
if exist go.bat del go.bat
if exist go.bat goto stuck
ZENTRAVX.EXE
if not exist go.bat goto end
call go.bat
goto start
:stuck
echo KIOSK: go.bat cannot be removed from %KIOSKDIR% (a read-only file or disk?), so a new
echo one could not be told from it: the kiosk stops. Remove it and start KIOSK again.
goto end
:nodir
echo KIOSK: this command interpreter cannot tell the current directory:
echo give the catalogue directory, as in KIOSK C:\KIOSK
:end
