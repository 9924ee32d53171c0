#ifndef TVISION_TSTRINGVIEW_H
#define TVISION_TSTRINGVIEW_H

#include <cstring>
#include <string>
#include <string_view>

// A view of bytes that, unlike std::string_view, accepts a null pointer (as an empty text) and
// remembers it, so that a null menu text or status text stays distinguishable from "".
class TStringView {
public:
    constexpr TStringView() noexcept : str(nullptr), len(0) {}
    TStringView(const char* s) noexcept : str(s), len(s ? std::strlen(s) : 0) {}
    constexpr TStringView(const char* s, size_t n) noexcept : str(s), len(n) {}
    TStringView(const std::string& s) noexcept : str(s.data()), len(s.size()) {}
    constexpr TStringView(std::string_view s) noexcept : str(s.data()), len(s.size()) {}

    constexpr const char* data() const noexcept { return str; }
    constexpr size_t size() const noexcept { return len; }
    constexpr bool empty() const noexcept { return len == 0; }
    constexpr const char& operator[](size_t i) const noexcept { return str[i]; }
    constexpr const char* begin() const noexcept { return str; }
    constexpr const char* end() const noexcept { return str + len; }
    constexpr TStringView substr(size_t pos, size_t n = size_t(-1)) const noexcept
    {
        if (pos > len)
            pos = len;
        if (n > len - pos)
            n = len - pos;
        return TStringView(str + pos, n);
    }
    constexpr operator std::string_view() const noexcept
    {
        return std::string_view(str ? str : "", len);
    }

private:
    const char* str;
    size_t len;
};

#endif
