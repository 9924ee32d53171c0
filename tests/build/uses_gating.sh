# <tvision/tv.h> declares a class only when its Uses_ macro, or one that implies it, is defined,
# as the real framework's header does: code that forgets one fails here as it would there.
#   sh uses_gating.sh <c++ compiler> <bundled-include-dir>
set -eu

compiler=$1
include_dir=$2

fail() { echo "FAIL: $*" >&2; exit 1; }

# Compiles the snippet, given as the lines after the macros; true when it compiles.
compiles() {
    printf '%s\n' "$@" | "$compiler" -std=c++17 -fsyntax-only -I "$include_dir" -x c++ - 2>/dev/null
}

compiles '#define Uses_TDialog' '#include <tvision/tv.h>' 'TDialog* d;' ||
    fail "Uses_TDialog does not declare TDialog"
compiles '#define Uses_TDialog' '#include <tvision/tv.h>' 'TWindow* w; TGroup* g; TView* v;' ||
    fail "Uses_TDialog does not imply the classes TDialog derives from"
compiles '#define Uses_TApplication' '#include <tvision/tv.h>' 'TProgram* p; TEvent e;' ||
    fail "Uses_TApplication does not imply TProgram and TEvent"
compiles '#define Uses_TRect' '#include <tvision/tv.h>' '#define Uses_TButton' '#include <tvision/tv.h>' 'TButton* b;' ||
    fail "a second inclusion with more macros does not declare more"
for missing in 'TDialog* d;' 'TButton* b;' 'TText t;' 'TInputLine* i;' 'TListBox* l;' 'TCollection* c;'; do
    if compiles '#define Uses_TView' '#include <tvision/tv.h>' "$missing"; then
        fail "'$missing' compiles without its Uses_ macro"
    fi
done
for private in 'int a = TInputLine::leftArrow;' 'int f(TInputLine& l) { return l.anchor; }' \
               'const char* e = TListViewer::emptyText;'; do
    if compiles '#define Uses_TInputLine' '#define Uses_TListViewer' '#include <tvision/tv.h>' "$private"; then
        fail "'$private' reaches a member the framework keeps private"
    fi
done
echo "ok"
