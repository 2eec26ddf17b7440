// A model of xterm's text cursor, for the tests of giving the user's cursor
// back. It follows xterm's own meaning of each DECSCUSR parameter (CSI Ps SP
// q): 0 and 1 a blinking block, 2 a steady block, 3 a blinking underline, 4 a
// steady underline, 5 a blinking bar, 6 a steady bar. It answers a request
// for the cursor style (DCS $ q SP q ST) with DCS 1 $ r Ps SP q ST, as xterm
// does, and the primary device-attributes request (CSI c); a terminal that
// does not know the style request can be modelled too (it answers only the
// attributes), as can one where 0 means "the user's configured cursor".
#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace presenter_test {

struct CursorLook {
    enum class Shape { block, underline, bar } shape = Shape::block;
    bool blinking = true;
    bool operator==(const CursorLook&) const = default;
};

inline void PrintTo(const CursorLook& look, std::ostream* os) {
    static constexpr const char* shapes[] = {"block", "underline", "bar"};
    *os << (look.blinking ? "a blinking " : "a steady ") << shapes[static_cast<int>(look.shape)];
}

class CursorModel {
public:
    struct Rules {
        bool answers_style_request = true;  // xterm: yes
        bool zero_is_user_default = false;  // xterm: no, 0 is a blinking block
    };

    CursorModel(CursorLook user, Rules rules) : look_(user), user_(user), rules_(rules) {}

    // Takes the bytes the program wrote; returns what the terminal answers.
    std::string feed(std::string_view bytes) {
        buffer_ += bytes;
        std::string answers;
        std::size_t at = 0;
        while (at < buffer_.size()) {
            const std::size_t esc = buffer_.find('\x1b', at);
            if (esc == std::string::npos) {
                at = buffer_.size();
                break;
            }
            const std::size_t end = sequence_end(esc);
            if (end == std::string::npos) {
                at = esc;  // incomplete: wait for more
                break;
            }
            act(std::string_view(buffer_).substr(esc, end - esc), answers);
            at = end;
        }
        buffer_.erase(0, at);
        return answers;
    }

    const CursorLook& look() const { return look_; }
    int style_sequences() const { return style_sequences_; }

private:
    // One past the sequence that starts at esc, or npos while it is cut short.
    std::size_t sequence_end(std::size_t esc) const {
        if (esc + 1 >= buffer_.size()) return std::string::npos;
        const char kind = buffer_[esc + 1];
        if (kind == 'P') {
            const std::size_t st = buffer_.find("\x1b\\", esc + 2);
            return st == std::string::npos ? st : st + 2;
        }
        std::size_t i = esc + 2;
        if (kind != '[') {
            // ESC, intermediates, a final byte (ESC ( B and the like).
            i = esc + 1;
            while (i < buffer_.size() && buffer_[i] >= 0x20 && buffer_[i] <= 0x2F) ++i;
            return i < buffer_.size() ? i + 1 : std::string::npos;
        }
        while (i < buffer_.size() && !(buffer_[i] >= 0x40 && buffer_[i] <= 0x7E)) ++i;
        return i < buffer_.size() ? i + 1 : std::string::npos;
    }

    static int parameter(std::string_view digits) {
        int n = 0;
        for (char c : digits)
            if (c >= '0' && c <= '9') n = n * 10 + (c - '0');
        return n;
    }

    void act(std::string_view seq, std::string& answers) {
        if (seq == "\x1bP$q q\x1b\\") {
            if (rules_.answers_style_request)
                answers += "\x1bP1$r" + std::to_string(style_of(look_)) + " q\x1b\\";
            return;
        }
        if (seq == "\x1b[c" || seq == "\x1b[0c") {
            answers += "\x1b[?64;1;2;6;9;15;18;21;22c";
            return;
        }
        if (seq.size() >= 4 && seq[1] == '[' && seq.ends_with(" q")) {
            ++style_sequences_;
            set_style(parameter(seq.substr(2, seq.size() - 4)));
        }
    }

    static int style_of(const CursorLook& look) {
        const int base = look.shape == CursorLook::Shape::block       ? 1
                         : look.shape == CursorLook::Shape::underline ? 3
                                                                      : 5;
        return look.blinking ? base : base + 1;
    }

    void set_style(int ps) {
        if (ps == 0 && rules_.zero_is_user_default) {
            look_ = user_;
            return;
        }
        if (ps == 0) ps = 1;
        if (ps > 6) return;
        look_.shape = ps <= 2   ? CursorLook::Shape::block
                      : ps <= 4 ? CursorLook::Shape::underline
                                : CursorLook::Shape::bar;
        look_.blinking = ps % 2 == 1;
    }

    CursorLook look_;
    CursorLook user_;
    Rules rules_;
    std::string buffer_;
    int style_sequences_ = 0;
};

}  // namespace presenter_test
