// The name each streamable class is known by in a stream. This layer writes no object to a
// stream, but the members are there as in the framework, so that code built on this layer meets
// them as it would there: a local or a parameter called name in a view's member function hides
// the class's own.

#include <tvision/tbackground.h>
#include <tvision/tbutton.h>
#include <tvision/tcollection.h>
#include <tvision/tdesktop.h>
#include <tvision/tdialog.h>
#include <tvision/tframe.h>
#include <tvision/tgroup.h>
#include <tvision/tinputline.h>
#include <tvision/tlabel.h>
#include <tvision/tlistbox.h>
#include <tvision/tlistviewer.h>
#include <tvision/tmenubar.h>
#include <tvision/tmenubox.h>
#include <tvision/tmenuview.h>
#include <tvision/tscrollbar.h>
#include <tvision/tscroller.h>
#include <tvision/tstatictext.h>
#include <tvision/tstatusline.h>
#include <tvision/tview.h>
#include <tvision/twindow.h>

const char* const TView::name = "TView";
const char* const TGroup::name = "TGroup";
const char* const TWindow::name = "TWindow";
const char* const TDialog::name = "TDialog";
const char* const TFrame::name = "TFrame";
const char* const TButton::name = "TButton";
const char* const TLabel::name = "TLabel";
const char* const TStaticText::name = "TStaticText";
const char* const TInputLine::name = "TInputLine";
const char* const TListViewer::name = "TListViewer";
const char* const TListBox::name = "TListBox";
const char* const TScrollBar::name = "TScrollBar";
const char* const TScroller::name = "TScroller";
const char* const TMenuView::name = "TMenuView";
const char* const TMenuBar::name = "TMenuBar";
const char* const TMenuBox::name = "TMenuBox";
const char* const TStatusLine::name = "TStatusLine";
const char* const TBackground::name = "TBackground";
const char* const TDeskTop::name = "TDeskTop";
const char* const TCollection::name = "TCollection";
