// The framework layer. As in the framework, code names the classes it uses with Uses_ macros
// before it includes this header, and only those classes (with the ones they imply) are
// declared; the header may be included again with more macros. TVISION_USES_ALL (the
// framework's own tests) declares everything.

#include <tvision/ttypes.h>
#include <tvision/tstringview.h>
#include <tvision/util.h>

#if defined(TVISION_USES_ALL)
#define Uses_TApplication
#define Uses_TBackground
#define Uses_TButton
#define Uses_TCollection
#define Uses_TDeskTop
#define Uses_TDialog
#define Uses_TFrame
#define Uses_TInputLine
#define Uses_TKeys
#define Uses_TLabel
#define Uses_TListBox
#define Uses_TMenuBar
#define Uses_TMenuBox
#define Uses_TStatusLine
#define Uses_TScreen
#define Uses_TScroller
#define Uses_TScrollBar
#define Uses_TText
#define Uses_MsgBox
#endif

// What each class implies, as in the framework.
#if defined(Uses_TApplication)
#define Uses_TProgram
#endif
#if defined(Uses_TProgram) || defined(Uses_TProgInit)
#define Uses_TEvent
#define Uses_TGroup
#define TVISION_INC_TPROGRAM
#endif
#if defined(Uses_TDeskTop) || defined(Uses_TDeskInit)
#define Uses_TGroup
#define TVISION_INC_TDESKTOP
#endif
#if defined(Uses_TDialog)
#define Uses_TWindow
#endif
#if defined(Uses_TWindow) || defined(Uses_TWindowInit)
#define Uses_TGroup
#define TVISION_INC_TWINDOW
#endif
#if defined(Uses_TMenuBar) || defined(Uses_TMenuBox)
#define Uses_TMenuView
#endif
#if defined(Uses_TMenuView)
#define Uses_TView
#define Uses_TMenu
#endif
#if defined(Uses_TMenu) || defined(Uses_TMenuItem) || defined(Uses_TSubMenu)
#define TVISION_INC_TMENU
#endif
#if defined(Uses_TStatusLine) || defined(Uses_TStatusDef) || defined(Uses_TStatusItem)
#define Uses_TView
#define TVISION_INC_TSTATUSLINE
#endif
#if defined(Uses_TListBox)
#define Uses_TListViewer
#endif
#if defined(Uses_TLabel)
#define Uses_TStaticText
#endif
#if defined(Uses_TGroup) || defined(Uses_TBackground) || defined(Uses_TButton) ||                  \
    defined(Uses_TFrame) || defined(Uses_TInputLine) || defined(Uses_TListViewer) ||               \
    defined(Uses_TScrollBar) || defined(Uses_TScroller) || defined(Uses_TStaticText)
#define Uses_TView
#endif
#if defined(Uses_TCollection)
#define Uses_TNSCollection
#endif
#if defined(Uses_TView)
#define Uses_TObject
#define Uses_TCommandSet
#define Uses_TDrawBuffer
#define Uses_TPalette
#define Uses_TRect
#define Uses_TEvent
#endif
#if defined(Uses_TEvent) || defined(Uses_TRect)
#define Uses_TPoint
#endif

#if defined(Uses_TKeys)
#include <tvision/tkeys.h>
#endif
#if defined(Uses_TPoint)
#include <tvision/tpoint.h>
#endif
#if defined(Uses_TRect)
#include <tvision/trect.h>
#endif
#if defined(Uses_TEvent)
#include <tvision/tevent.h>
#endif
#if defined(Uses_TView)
#include <tvision/tcommands.h>
#include <tvision/tviewflags.h>
#endif
#if defined(Uses_TText)
#include <tvision/ttext.h>
#endif
#if defined(Uses_TDrawBuffer)
#include <tvision/tdrawbuffer.h>
#endif
#if defined(Uses_TPalette)
#include <tvision/tpalette.h>
#endif
#if defined(Uses_TCommandSet)
#include <tvision/tcommandset.h>
#endif
#if defined(Uses_TObject)
#include <tvision/tobject.h>
#endif
#if defined(Uses_TNSCollection)
#include <tvision/tnscollection.h>
#endif
#if defined(Uses_TCollection)
#include <tvision/tcollection.h>
#endif
#if defined(Uses_TView)
#include <tvision/tview.h>
#endif
#if defined(Uses_TGroup)
#include <tvision/tgroup.h>
#endif
#if defined(Uses_TFrame)
#include <tvision/tframe.h>
#endif
#if defined(Uses_TScrollBar)
#include <tvision/tscrollbar.h>
#endif
#if defined(Uses_TScroller)
#include <tvision/tscroller.h>
#endif
#if defined(Uses_TListViewer)
#include <tvision/tlistviewer.h>
#endif
#if defined(Uses_TListBox)
#include <tvision/tlistbox.h>
#endif
#if defined(TVISION_INC_TWINDOW)
#include <tvision/twindow.h>
#endif
#if defined(Uses_TDialog)
#include <tvision/tdialog.h>
#endif
#if defined(Uses_TButton)
#include <tvision/tbutton.h>
#endif
#if defined(Uses_TStaticText)
#include <tvision/tstatictext.h>
#endif
#if defined(Uses_TLabel)
#include <tvision/tlabel.h>
#endif
#if defined(Uses_TInputLine)
#include <tvision/tinputline.h>
#endif
#if defined(Uses_MsgBox)
#include <tvision/msgbox.h>
#endif
#if defined(TVISION_INC_TMENU)
#include <tvision/tmenu.h>
#endif
#if defined(Uses_TMenuView)
#include <tvision/tmenuview.h>
#endif
#if defined(Uses_TMenuBar)
#include <tvision/tmenubar.h>
#endif
#if defined(Uses_TMenuBox)
#include <tvision/tmenubox.h>
#endif
#if defined(TVISION_INC_TSTATUSLINE)
#include <tvision/tstatusline.h>
#endif
#if defined(Uses_TBackground)
#include <tvision/tbackground.h>
#endif
#if defined(TVISION_INC_TDESKTOP)
#include <tvision/tdesktop.h>
#endif
#if defined(TVISION_INC_TPROGRAM)
#include <tvision/tprogram.h>
#endif
#if defined(Uses_TApplication)
#include <tvision/tapplication.h>
#endif
#if defined(Uses_TScreen)
#include <tvision/tscreen.h>
#endif
