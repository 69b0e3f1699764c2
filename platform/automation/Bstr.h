#pragma once
#include <string>
#include <string_view>

namespace vsys {

// Automation string: UTF-16 text with a null state distinct from the empty string
// (hosts may pass either; some methods treat them alike, copies keep the difference).
class Bstr {
public:
    Bstr() = default; // null
    explicit Bstr(std::u16string s) : text_(std::move(s)), null_(false) { }
    static Bstr fromUtf8(std::string_view utf8);

    bool isNull() const { return null_; }
    const std::u16string& str() const { return text_; } // empty when null
    size_t length() const { return text_.size(); }
    std::string toUtf8() const;

    // Equal when both are null, or both hold the same text; null differs from empty.
    bool operator==(const Bstr& other) const { return null_ == other.null_ && text_ == other.text_; }
    bool operator!=(const Bstr& other) const { return !(*this == other); }

private:
    std::u16string text_;
    bool null_ = true;
};

} // namespace vsys
