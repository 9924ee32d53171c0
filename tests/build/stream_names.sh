# Every streamable class of the framework carries a static member `name`, so a local or a
# parameter called name in a member function of a view hides it, and g++'s -Wshadow says so:
# built with warnings as errors, such code fails on the real framework. The bundled layer has the
# same members, so the same code fails here, and the application's own sources are checked for it
# whether or not the build treats warnings as errors. Clang does not warn of this, so the check
# runs with g++ only.
#   sh stream_names.sh <c++ compiler> <source-dir>
set -eu

compiler=$1
source_dir=$2
include_dir=$source_dir/tvision/include

fail() { echo "FAIL: $*" >&2; exit 1; }

if ! "$compiler" --version 2>/dev/null | grep -q 'Free Software Foundation'; then
    compiler=g++
    command -v "$compiler" > /dev/null || { echo "skipped: no g++ at hand"; exit 77; }
fi

# Compiles the lines given on standard input with the project's shadowing warning as an error.
compiles() {
    "$compiler" -std=c++17 -fsyntax-only -Wshadow -Werror -I "$include_dir" -x c++ - 2>/dev/null
}

classes='TView TGroup TWindow TDialog TFrame TButton TLabel TStaticText TInputLine TListViewer
         TListBox TScrollBar TScroller TMenuView TMenuBar TMenuBox TStatusLine TBackground
         TDeskTop TCollection'
for class in $classes; do
    compiles <<SNIPPET || fail "$class has no public static name"
#define TVISION_USES_ALL
#include <tvision/tv.h>
const char* const* streamName = &$class::name;
SNIPPET
done

# A view whose member function names a local name, and the same with another name beside it, so
# that the first fails for the clash and for nothing else.
for local in name entryName; do
    if compiles <<SNIPPET; then clean=yes; else clean=no; fi
#define Uses_TListBox
#include <tvision/tv.h>
class TProbeListBox : public TListBox {
public:
    TProbeListBox() : TListBox(TRect(0, 0, 10, 10), 1, nullptr) {}
    void probe(const char* $local) { (void)$local; }
};
SNIPPET
    case $local:$clean in
    name:yes) fail "a parameter called name in a list box's member function draws no warning" ;;
    entryName:no) fail "the probe list box does not compile without the clash" ;;
    esac
done

# The application's sources, with its include paths.
cd "$source_dir"
for source in app/*.cpp launcher/*.cpp config/*.cpp info/*.cpp; do
    "$compiler" -std=c++17 -fsyntax-only -Wshadow -Werror -DZX_VERSION='"0"' -I "$source_dir" \
        -I "$include_dir" "$source" || fail "$source hides a member of the framework"
done
echo "ok"
