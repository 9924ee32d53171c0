; A stand-in for the launcher in the MS-DOS kiosk loop's test, a .COM program (nasm -f bin).
; Each run appends to C:\KIOSKLOG.TXT a line with its role and the current drive and directory,
; so that the test can tell where the loop ran what. Built plain it plays the launcher: its
; round number (kept in C:\ROUNDS.TXT, since the loop may well run it elsewhere) picks
; PLAN<n>.BAT in the current directory, which it copies to GO.BAT as a launch; without one it
; writes nothing, as Alt-X does. Built with -DVISITED_PROGRAM it plays a launched program and
; only logs where it runs. Either way it ends with exit status 0. Built with -DSCREEN_DUMP it
; writes the text of the screen, row by row, to C:\SCREEN.TXT, for the test to read what the
; loop said.
bits 16
org 100h

maxRounds equ '8'

start:
    cld
    mov di, line
%ifdef SCREEN_DUMP
    call dumpScreen
%elifdef VISITED_PROGRAM
    mov si, programWord
    call putString
    call putCurrentDirectory
    call writeLine
%else
    mov si, launcherWord
    call putString
    call putCurrentDirectory
    call writeLine
    call nextRound
    cmp al, maxRounds
    ja tooManyRounds
    mov [planDigit], al
    call launchFromPlan
%endif
    mov ax, 4C00h
    int 21h

%ifdef SCREEN_DUMP
screenRows equ 25
screenColumns equ 80

; Copies the characters of the 80 x 25 text screen, without their attributes, to C:\SCREEN.TXT,
; each row ended with CR LF.
dumpScreen:
    push ds
    mov ax, 0B800h
    mov ds, ax
    xor si, si
    mov di, screenText
    mov dx, screenRows
.row:
    mov cx, screenColumns
.column:
    lodsw
    stosb
    loop .column
    mov ax, 0A0Dh
    stosw
    dec dx
    jnz .row
    pop ds
    mov ah, 3Ch
    xor cx, cx
    mov dx, screenName
    int 21h
    jc .done
    mov bx, ax
    mov ah, 40h
    mov cx, di
    sub cx, screenText
    mov dx, screenText
    int 21h
    mov ah, 3Eh
    int 21h
.done:
    ret
%elifndef VISITED_PROGRAM
tooManyRounds:
    mov si, tooManyWord
    call putString
    call writeLine
    mov ax, 4C00h
    int 21h

; Returns in AL the round number as a digit: the one stored in C:\ROUNDS.TXT plus one, or '1'.
nextRound:
    mov byte [roundDigit], '0'
    mov ax, 3D00h
    mov dx, roundsName
    int 21h
    jc .count
    mov bx, ax
    mov ah, 3Fh
    mov cx, 1
    mov dx, roundDigit
    int 21h
    mov ah, 3Eh
    int 21h
.count:
    inc byte [roundDigit]
    mov ah, 3Ch
    xor cx, cx
    mov dx, roundsName
    int 21h
    jc .done
    mov bx, ax
    mov ah, 40h
    mov cx, 1
    mov dx, roundDigit
    int 21h
    mov ah, 3Eh
    int 21h
.done:
    mov al, [roundDigit]
    ret

; Copies this round's plan to GO.BAT, or quits without a launch when there is none.
launchFromPlan:
    mov ax, 3D00h
    mov dx, planName
    int 21h
    jc .quit
    mov [planHandle], ax
    mov ah, 3Ch
    xor cx, cx
    mov dx, goName
    int 21h
    jc .cannotWrite
    mov [goHandle], ax
.copy:
    mov ah, 3Fh
    mov bx, [planHandle]
    mov cx, copyBufferSize
    mov dx, copyBuffer
    int 21h
    jc .copied
    test ax, ax
    jz .copied
    mov cx, ax
    mov ah, 40h
    mov bx, [goHandle]
    mov dx, copyBuffer
    int 21h
    jmp .copy
.copied:
    mov ah, 3Eh
    mov bx, [goHandle]
    int 21h
    mov ah, 3Eh
    mov bx, [planHandle]
    int 21h
    mov si, launchWord
    jmp .report
.cannotWrite:
    mov ah, 3Eh
    mov bx, [planHandle]
    int 21h
    mov si, cannotWriteWord
    jmp .report
.quit:
    mov si, quitWord
.report:
    call putString
    call writeLine
    ret
%endif

; Copies the NUL-terminated string at SI to DI.
putString:
    lodsb
    test al, al
    jz .done
    stosb
    jmp putString
.done:
    ret

; Puts " X:\DIRECTORY" at DI.
putCurrentDirectory:
    mov al, ' '
    stosb
    mov ah, 19h
    int 21h
    add al, 'A'
    stosb
    mov al, ':'
    stosb
    mov al, '\'
    stosb
    mov ah, 47h
    xor dl, dl
    mov si, directory
    int 21h
    jc .done
    call putString
.done:
    ret

; Ends the line at DI with CR LF, appends it to the log and starts a new one.
writeLine:
    mov ax, 0A0Dh
    stosw
    mov ax, 3D01h
    mov dx, logName
    int 21h
    jnc .append
    mov ah, 3Ch
    xor cx, cx
    int 21h
    jc .done
.append:
    mov bx, ax
    mov ax, 4202h
    xor cx, cx
    xor dx, dx
    int 21h
    mov ah, 40h
    mov cx, di
    sub cx, line
    mov dx, line
    int 21h
    mov ah, 3Eh
    int 21h
.done:
    mov di, line
    ret

logName db 'C:\KIOSKLOG.TXT', 0
%ifdef SCREEN_DUMP
screenName db 'C:\SCREEN.TXT', 0
screenText times screenRows * (screenColumns + 2) db 0
%elifdef VISITED_PROGRAM
programWord db 'program', 0
%else
launcherWord db 'launcher', 0
launchWord db 'launch', 0
quitWord db 'quit', 0
cannotWriteWord db 'cannot write go.bat', 0
tooManyWord db 'too many rounds', 0
roundsName db 'C:\ROUNDS.TXT', 0
planName db 'PLAN'
planDigit db '0', '.BAT', 0
goName db 'GO.BAT', 0
roundDigit db 0
planHandle dw 0
goHandle dw 0
copyBufferSize equ 512
copyBuffer times copyBufferSize db 0
%endif
directory times 64 db 0
line times 128 db 0
