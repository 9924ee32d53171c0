#ifndef TVISION_TV_H
#define TVISION_TV_H

// The whole framework layer. Code written for the framework names the classes it uses with
// Uses_ macros before including this header; this layer declares everything either way.
#include <tvision/ttypes.h>
#include <tvision/tstringview.h>
#include <tvision/tpoint.h>
#include <tvision/trect.h>
#include <tvision/tkeys.h>
#include <tvision/tevent.h>
#include <tvision/tcommands.h>
#include <tvision/tviewflags.h>
#include <tvision/util.h>
#include <tvision/tdrawbuffer.h>
#include <tvision/tpalette.h>
#include <tvision/tcommandset.h>
#include <tvision/tobject.h>
#include <tvision/tstreamable.h>
#include <tvision/tnscollection.h>
#include <tvision/tcollection.h>
#include <tvision/tview.h>
#include <tvision/tgroup.h>
#include <tvision/tframe.h>
#include <tvision/tscrollbar.h>
#include <tvision/tscroller.h>
#include <tvision/tlistviewer.h>
#include <tvision/tlistbox.h>
#include <tvision/twindow.h>
#include <tvision/tdialog.h>
#include <tvision/tbutton.h>
#include <tvision/tstatictext.h>
#include <tvision/tlabel.h>
#include <tvision/tinputline.h>
#include <tvision/msgbox.h>
#include <tvision/tmenu.h>
#include <tvision/tmenuview.h>
#include <tvision/tmenubar.h>
#include <tvision/tmenubox.h>
#include <tvision/tstatusline.h>
#include <tvision/tbackground.h>
#include <tvision/tdesktop.h>
#include <tvision/tprogram.h>
#include <tvision/tapplication.h>
#include <tvision/tscreen.h>

#endif
