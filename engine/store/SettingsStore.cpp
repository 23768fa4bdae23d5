/*
 * Holds settings as ordered sections of ordered entries and converts them to and from an INI-like
 * text. parse() goes line by line, carrying the section in force in a ParseState, and to_text()
 * writes the same grammar back; load() and save() put file access around these two. Sections are
 * found through a map from name to position, and larger sections have a similar index for their
 * keys. Code that moves a section or an entry must therefore rebuild the positions that refer to
 * it.
 */
#include "engine/store/SettingsStore.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/base/HexDigit.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/FileText.h"

namespace {

// Line ends are not listed because parse() removes them before it trims.
constexpr std::string_view WHITESPACE = " \t";
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// The result is a view into the argument, so it lives no longer than that text; blank input gives
// an empty view.
std::string_view trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(WHITESPACE);
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(WHITESPACE);
    return text.substr(first, last - first + 1);
}

// Names made only of these characters are written without quotes. A name
// that starts with the byte-order mark's bytes is quoted, or the reader would
// take them for the mark when the name opens the file.
bool is_bare_name(std::string_view name) {
    // An empty name needs quotes as well, since read_name refuses an empty bare one.
    if (name.empty() || name.substr(0, BYTE_ORDER_MARK.size()) == BYTE_ORDER_MARK) {
        return false;
    }
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        // The characters with a meaning in the file, such as '=', ']', ';', '#', quotes and
        // blanks, are left out, so a name holding one gets quoted. Bytes from 0x80 up are allowed,
        // which keeps UTF-8 names readable.
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') || byte >= 0x80 || c == '_' || c == '.' || c == '/' ||
                           c == '@' || c == '-' || c == ':';
        if (!plain) {
            return false;
        }
    }
    return true;
}

// Escapes whatever would break the one-line form, in the notation read_quoted undoes. The byte
// 0x1b, for example, splits into the digits 1 and b and is written as \x1b.
void append_quoted(std::string& out, std::string_view text) {
    static constexpr char HEX[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        // Tested as unsigned: with a signed char, UTF-8 bytes would count as below 0x20 and be
        // escaped.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (byte < 0x20 || byte == 0x7f) {
                    out += "\\x";
                    out += HEX[byte >> 4];
                    out += HEX[byte & 0x0f];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

void append_name(std::string& out, std::string_view name) {
    if (is_bare_name(name)) {
        out += name;
    } else {
        append_quoted(out, name);
    }
}

// Reads a quoted string starting at text[pos] == '"'; on success pos is just
// past the closing quote. False for an unterminated string or a bad escape.
bool read_quoted(std::string_view text, std::size_t& pos, std::string& out) {
    // On failure pos is unchanged, but out may hold the part read so far.
    out.clear();
    for (std::size_t i = pos + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            pos = i + 1;
            return true;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        // Moves to the escaped character; a backslash at the very end has none, so the string is
        // unterminated.
        if (++i >= text.size()) {
            return false;
        }
        switch (text[i]) {
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'x': {
                // Both hex digits must lie inside the text.
                if (i + 2 >= text.size()) {
                    return false;
                }
                const int high = hex_digit(text[i + 1]);
                const int low = hex_digit(text[i + 2]);
                if (high < 0 || low < 0) {
                    return false;
                }
                // For \x41 this is 4 * 16 + 1 = 65, the letter A.
                out += static_cast<char>(high * 16 + low);
                // Skips the two digits; the loop's own step then leaves the escape.
                i += 2;
                break;
            }
            default:
                // \" and \\, and any other escaped character stands for itself.
                out += text[i];
        }
    }
    return false;
}

// A name at the start of `text` (quoted or bare, up to one of `stops`);
// `rest` receives what follows it.
bool read_name(std::string_view text, std::string_view stops, std::string& name, std::string_view& rest) {
    text = trim(text);
    if (!text.empty() && text.front() == '"') {
        std::size_t pos = 0;
        if (!read_quoted(text, pos, name)) {
            return false;
        }
        // Stop characters inside the quotes have no effect, so a quoted name may contain ']' or
        // '='. The caller checks that the rest begins with the one it expects.
        rest = trim(text.substr(pos));
        return true;
    }
    const std::size_t stop = text.find_first_of(stops);
    const std::string_view bare = trim(text.substr(0, stop));
    if (bare.empty()) {
        return false;
    }
    name.assign(bare);
    // The stop itself stays at the front of the rest: "volume = 5" with the stop '=' gives the
    // name "volume" and the rest "= 5". Without a stop the rest is empty, which both callers treat
    // as an error.
    rest = stop == std::string_view::npos ? std::string_view() : text.substr(stop);
    return true;
}

// Checks the form only, an optional sign and at least one digit; whether the number fits is found
// out when it is converted.
bool is_integer_text(std::string_view text) {
    std::size_t start = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    if (start >= text.size()) {
        return false;
    }
    for (std::size_t i = start; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    return true;
}

std::optional<double> parse_float(std::string_view text) {
    // from_chars does not accept a leading plus.
    if (!text.empty() && text[0] == '+') {
        text.remove_prefix(1);
    }
    double parsed = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The number must use up the whole text, so "5px" is no float. A value out of range for a
    // double is refused too, and parse_value then keeps it as a string.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return parsed;
}

// The value to the right of '='. Unquoted text that is no bool or number is
// taken as a string, so a hand-edited file stays readable. False when the text
// cannot be a value (a broken quoted string).
bool parse_value(std::string_view text, SettingsValue& out) {
    text = trim(text);
    if (!text.empty() && text.front() == '"') {
        std::string quoted;
        std::size_t pos = 0;
        // Anything but blanks after the closing quote spoils the value, a trailing comment
        // included.
        if (!read_quoted(text, pos, quoted) || !trim(text.substr(pos)).empty()) {
            return false;
        }
        out.emplace<std::string>(std::move(quoted));
        return true;
    }
    if (text == "true" || text == "false") {
        out.emplace<bool>(text == "true");
        return true;
    }
    // Tried before the float, which would accept the same digits and lose the integer type.
    if (is_integer_text(text)) {
        std::string_view digits = text[0] == '+' ? text.substr(1) : text;
        int64_t parsed = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
        if (error == std::errc() && end == digits.data() + digits.size()) {
            out.emplace<int64_t>(parsed);
            return true;
        }
        // Too large for an integer: keep it as a float rather than lose it.
    }
    if (const std::optional<double> parsed = parse_float(text)) {
        out.emplace<double>(*parsed);
        return true;
    }
    // Comments are not recognised behind a value: "5 ; loud" becomes a string with all of that
    // text. An empty value becomes an empty string.
    out.emplace<std::string>(text);
    return true;
}

void append_value(std::string& out, const SettingsValue& value) {
    if (const bool* flag = std::get_if<bool>(&value)) {
        out += *flag ? "true" : "false";
    } else if (const int64_t* number = std::get_if<int64_t>(&value)) {
        out += std::to_string(*number);
    } else if (const double* real = std::get_if<double>(&value)) {
        // The shortest text that reads back as the same double; a ".0" keeps a
        // whole number from reading back as an integer.
        char buffer[64];
        const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, *real);
        std::string text = error == std::errc() ? std::string(buffer, end) : std::string("0.0");
        // The letters stand for exponents, "nan" and "inf", which already read back as floats. So
        // 3.0 prints as "3" and becomes "3.0", while "1e+30" is left alone.
        if (text.find_first_of(".eni") == std::string::npos) {
            text += ".0";
        }
        out += text;
    } else {
        // Strings are quoted without exception; a bare true or 42 would come back as a bool or an
        // integer.
        append_quoted(out, std::get<std::string>(value));
    }
}

}  // namespace

ReadStatus SettingsStore::load(const std::filesystem::path& path) {
    // Cleared before the read, so after a missing or unreadable file the store is empty rather
    // than holding the previous settings.
    clear();
    AtomicFile::remove_stale_temporaries(path);
    FileText::Result file = FileText::read(path);
    if (file.status == ReadStatus::READ) {
        parse(file.text);
    }
    // Tells only how the file access went. Lines that could not be understood do not change it;
    // they are counted in _skipped_lines.
    return file.status;
}

// Writes the text afresh from the entries, so comments and skipped lines of a loaded file are not
// carried over.
StoreError SettingsStore::save(const std::filesystem::path& path) const {
    return AtomicFile::write(path, to_text());
}

void SettingsStore::parse(std::string_view text) {
    clear();
    if (text.substr(0, BYTE_ORDER_MARK.size()) == BYTE_ORDER_MARK) {
        text.remove_prefix(BYTE_ORDER_MARK.size());
    }
    ParseState state;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Removes the carriage returns of CRLF files. On a line of nothing else the search gives
        // npos, and npos + 1 wraps to 0, leaving an empty line.
        line = trim(line.substr(0, line.find_last_not_of('\r') + 1));
        if (line.empty() || line.front() == ';' || line.front() == '#') {
            continue;
        }
        // No entry can start with a bare '[', because such a name is written in quotes.
        const bool understood = line.front() == '[' ? _parse_header(line, state) : _parse_entry(line, state);
        if (!understood) {
            ++_skipped_lines;
        }
    }
}

bool SettingsStore::_parse_header(std::string_view line, ParseState& state) {
    // Until a good header comes, keys are dropped rather than filed under the
    // section before the damaged one.
    state.seen_header = true;
    state.current.reset();
    std::string name;
    std::string_view rest;
    // The opening bracket is cut off first, and read_name leaves the closing one at the front of
    // the rest.
    if (!read_name(line.substr(1), "]", name, rest) || rest.empty() || rest.front() != ']') {
        return false;
    }
    const std::string_view after = trim(rest.substr(1));
    // A header, unlike a value, may be followed by a comment, as in "[video] ; display".
    if (!after.empty() && after.front() != ';' && after.front() != '#') {
        return false;
    }
    state.current = _section_index(name);
    return true;
}

bool SettingsStore::_parse_entry(std::string_view line, ParseState& state) {
    // Keys before any header belong to the unnamed section "".
    if (!state.current && !state.seen_header) {
        state.current = _section_index("");
    }
    std::string key;
    std::string_view rest;
    // After a damaged header there is no current section, so the entries below it are refused and
    // counted as skipped until a good header comes.
    if (!state.current || !read_name(line, "=", key, rest) || rest.empty() || rest.front() != '=') {
        return false;
    }
    SettingsValue value;
    if (!parse_value(rest.substr(1), value)) {
        return false;
    }
    // A key that appears twice keeps its first place and takes its last value.
    _set_in(_sections[*state.current], key, std::move(value));
    return true;
}

std::size_t SettingsStore::_section_index(std::string_view section) {
    return static_cast<std::size_t>(&_find_or_add(section) - _sections.data());
}

// An empty index means the section is small and is searched entry by entry. A filled index must
// cover every entry, because a key missing from it is reported as absent.
std::optional<std::size_t> SettingsStore::_place_of(const Section& section, std::string_view key) {
    if (section.index.empty()) {
        for (std::size_t i = 0; i < section.entries.size(); ++i) {
            if (section.entries[i].key == key) {
                return i;
            }
        }
        return std::nullopt;
    }
    const auto found = section.index.find(key);
    return found == section.index.end() ? std::nullopt : std::optional<std::size_t>(found->second);
}

// Replacing a value leaves the entry where it is, so the order of keys in the saved file does not
// change.
void SettingsStore::_set_in(Section& target, std::string_view key, SettingsValue value) {
    if (const std::optional<std::size_t> place = _place_of(target, key)) {
        target.entries[*place].value = std::move(value);
        return;
    }
    target.entries.push_back(Entry{std::string(key), std::move(value)});
    // An existing index just gains the new last position; otherwise the section may now have
    // reached the size at which the index is first built.
    if (!target.index.empty()) {
        target.index.emplace(target.entries.back().key, target.entries.size() - 1);
    } else if (target.entries.size() >= INDEXED_FROM) {
        _reindex_keys(target);
    }
}

// Needed after inserting or erasing anywhere but at the end, since the sections behind that point
// have moved.
void SettingsStore::_reindex_sections() {
    _section_by_name.clear();
    for (std::size_t i = 0; i < _sections.size(); ++i) {
        _section_by_name.emplace(_sections[i].name, i);
    }
}

void SettingsStore::_reindex_keys(Section& section) {
    section.index.clear();
    // Leaving the index empty here is what sends _place_of back to the plain search.
    if (section.entries.size() < INDEXED_FROM) {
        return;
    }
    for (std::size_t i = 0; i < section.entries.size(); ++i) {
        section.index.emplace(section.entries[i].key, i);
    }
}

// Values are written so that parse() restores both their type and their content. A named section
// without entries still gets its header and so survives a round trip.
std::string SettingsStore::to_text() const {
    std::string out;
    // The unnamed section has no header, so it must come first.
    if (const Section* loose = _find("")) {
        for (const Entry& entry : loose->entries) {
            append_name(out, entry.key);
            out += '=';
            append_value(out, entry.value);
            out += '\n';
        }
    }
    for (const Section& section : _sections) {
        // Already written above, without a header.
        if (section.name.empty()) {
            continue;
        }
        // Puts a blank line between sections, but none at the start of the text.
        if (!out.empty()) {
            out += '\n';
        }
        out += '[';
        append_name(out, section.name);
        out += "]\n";
        for (const Entry& entry : section.entries) {
            append_name(out, entry.key);
            out += '=';
            append_value(out, entry.value);
            out += '\n';
        }
    }
    return out;
}

// The map goes together with the sections it points into; the count of skipped lines starts over
// as well.
void SettingsStore::clear() {
    _sections.clear();
    _section_by_name.clear();
    _skipped_lines = 0;
}

// The pointer refers into the section vector and is good only until sections are added or removed.
const SettingsStore::Section* SettingsStore::_find(std::string_view section) const {
    const auto found = _section_by_name.find(section);
    return found == _section_by_name.end() ? nullptr : &_sections[found->second];
}

// The reference must be used before the next section is added or removed, as either can move the
// elements.
SettingsStore::Section& SettingsStore::_find_or_add(std::string_view section) {
    const auto found = _section_by_name.find(section);
    if (found != _section_by_name.end()) {
        return _sections[found->second];
    }
    // The unnamed section is written without a header, so it has to come
    // first in the file; keeping it first here too makes round trips exact.
    if (section.empty()) {
        _sections.insert(_sections.begin(), Section{});
        // The insert at the front moved the other sections up by one, so their stored positions
        // are stale.
        _reindex_sections();
        return _sections.front();
    }
    // The size before the push is the position the new section will get.
    _section_by_name.emplace(std::string(section), _sections.size());
    _sections.push_back(Section{std::string(section), {}, {}});
    return _sections.back();
}

const SettingsStore::Entry* SettingsStore::_find_entry(std::string_view section, std::string_view key) const {
    const Section* found = _find(section);
    if (!found) {
        return nullptr;
    }
    const std::optional<std::size_t> place = _place_of(*found, key);
    return place ? &found->entries[*place] : nullptr;
}

bool SettingsStore::has_section(std::string_view section) const {
    return _find(section) != nullptr;
}

bool SettingsStore::has_key(std::string_view section, std::string_view key) const {
    return _find_entry(section, key) != nullptr;
}

// Listed in file order; the unnamed section, if there is one, comes first as an empty string.
std::vector<std::string> SettingsStore::sections() const {
    std::vector<std::string> names;
    names.reserve(_sections.size());
    for (const Section& section : _sections) {
        names.push_back(section.name);
    }
    return names;
}

// An unknown section gives an empty list, the same as one without keys; has_section tells them
// apart.
std::vector<std::string> SettingsStore::keys(std::string_view section) const {
    std::vector<std::string> names;
    if (const Section* found = _find(section)) {
        for (const Entry& entry : found->entries) {
            names.push_back(entry.key);
        }
    }
    return names;
}

// Returns a copy with its stored type, for callers that must tell a missing key from a value of
// another type.
std::optional<SettingsValue> SettingsStore::value(std::string_view section, std::string_view key) const {
    const Entry* entry = _find_entry(section, key);
    if (!entry) {
        return std::nullopt;
    }
    return entry->value;
}

// Nothing is converted: an entry holding the integer 1 or the string "yes" yields the fallback.
bool SettingsStore::get_bool(std::string_view section, std::string_view key, bool fallback) const {
    const Entry* entry = _find_entry(section, key);
    const bool* flag = entry ? std::get_if<bool>(&entry->value) : nullptr;
    return flag ? *flag : fallback;
}

// Accepts a float as well and cuts off its fraction, so 2.9 gives 2 and -2.9 gives -2. Strings and
// bools yield the fallback.
int64_t SettingsStore::get_int(std::string_view section, std::string_view key, int64_t fallback) const {
    const Entry* entry = _find_entry(section, key);
    if (!entry) {
        return fallback;
    }
    if (const int64_t* number = std::get_if<int64_t>(&entry->value)) {
        return *number;
    }
    if (const double* real = std::get_if<double>(&entry->value)) {
        // 2^63 is exactly representable; anything at or past it does not fit.
        constexpr double LIMIT = 9223372036854775808.0;
        // Checked before the cast, because converting NaN, an infinity or a number out of range to
        // an integer is undefined.
        if (std::isfinite(*real) && *real > -LIMIT && *real < LIMIT) {
            return static_cast<int64_t>(*real);
        }
    }
    return fallback;
}

// Takes integers too, so a hand-written "volume=1" works where a float is wanted; beyond 2^53 such
// a number may be rounded.
double SettingsStore::get_float(std::string_view section, std::string_view key, double fallback) const {
    const Entry* entry = _find_entry(section, key);
    if (!entry) {
        return fallback;
    }
    if (const double* real = std::get_if<double>(&entry->value)) {
        return *real;
    }
    if (const int64_t* number = std::get_if<int64_t>(&entry->value)) {
        return static_cast<double>(*number);
    }
    return fallback;
}

// Numbers and bools are not turned into text: an unquoted 42 in the file is an integer and gives
// the fallback here.
std::string SettingsStore::get_string(std::string_view section, std::string_view key,
                                      std::string_view fallback) const {
    const Entry* entry = _find_entry(section, key);
    const std::string* text = entry ? std::get_if<std::string>(&entry->value) : nullptr;
    return text ? *text : std::string(fallback);
}

// Creates the section and the key when missing, and may change the type of an existing value. Only
// memory changes; the file is written by save().
void SettingsStore::set_value(std::string_view section, std::string_view key, SettingsValue value) {
    _set_in(_find_or_add(section), key, std::move(value));
}

void SettingsStore::set_bool(std::string_view section, std::string_view key, bool value) {
    set_value(section, key, SettingsValue(value));
}

void SettingsStore::set_int(std::string_view section, std::string_view key, int64_t value) {
    set_value(section, key, SettingsValue(value));
}

void SettingsStore::set_float(std::string_view section, std::string_view key, double value) {
    set_value(section, key, SettingsValue(value));
}

void SettingsStore::set_string(std::string_view section, std::string_view key, std::string_view value) {
    // Copied into an owned string, so the caller's view need not outlive the call.
    set_value(section, key, SettingsValue(std::string(value)));
}

// The section stays even when its last key goes, and is still listed by sections().
bool SettingsStore::erase_key(std::string_view section, std::string_view key) {
    const auto found = _section_by_name.find(section);
    if (found == _section_by_name.end()) {
        return false;
    }
    Section& target = _sections[found->second];
    const std::optional<std::size_t> place = _place_of(target, key);
    if (!place) {
        return false;
    }
    target.entries.erase(target.entries.begin() + static_cast<std::ptrdiff_t>(*place));
    // Entries behind the erased one moved down by one. If the section is now small enough, this
    // also drops its index.
    _reindex_keys(target);
    return true;
}

bool SettingsStore::erase_section(std::string_view section) {
    const auto found = _section_by_name.find(section);
    if (found == _section_by_name.end()) {
        return false;
    }
    _sections.erase(_sections.begin() + static_cast<std::ptrdiff_t>(found->second));
    // Later sections moved down, so a lookup before this would land on the wrong one.
    _reindex_sections();
    return true;
}
