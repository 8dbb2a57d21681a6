/*
 * Cuts the text of a STEP file into flat records of identifier, type and parameters, in the layout
 * the library's reader data expects. The lexer yields one token at a time and the parser, one
 * token ahead, checks the grammar and emits a record as each list closes. Nested lists become
 * records of their own, emitted before the one that refers to them. Anything outside the plain
 * grammar makes the whole read return false, and the output is then incomplete.
 */
#include "kernel/src/StepRecords.h"

#include <Interface_ParamType.hxx>

#include <array>
#include <cstring>
#include <string>

namespace kern::detail {

namespace {

// Ident is a reference such as #12; Entity is the same text with an equals sign after it, which
// opens a definition. Bad, and tokens the grammar has no place for such as Scope, end the parse.
enum class Tok {
  End, Step, Header, Endsec, Data, Endstep, Scope, Endscope, Entity, Type, Ident, Param,
  Open, Close, Comma, Equals, Semi, Slash, Bad
};

// The token's text runs from begin up to, but not including, end. The kind is an
// Interface_ParamType value and counts for Param tokens.
struct Token {
  Tok tok = Tok::End;
  std::size_t begin = 0, end = 0;
  int kind = Interface_ParamMisc;
};

bool Digit(char c) { return c >= '0' && c <= '9'; }
bool Sign(char c) { return c == '-' || c == '+'; }
bool Word(char c) { return Digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
// Small letters are left out, so ".T." is an enumeration while ".t." matches no pattern and is
// Bad.
bool EnumLetter(char c) { return Digit(c) || (c >= 'A' && c <= 'Z') || c == '_'; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The tokens as the library's scanner cuts them: at each place the longest
// of its patterns wins, and of two as long the one it tries first.
class Lexer {
 public:
  // Holds a view, so the text must outlive the lexer.
  explicit Lexer(std::string_view text) : s_(text) {}

  Token Next() {
    for (;;) {
      if (ended_ || at_ >= s_.size()) return {Tok::End, at_, at_};
      const char c = s_[at_];
      if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
        ++at_;
        continue;
      }
      if (c == '/' && Peek(1) == '*') {
        const std::size_t close = s_.find("*/", at_ + 2);
        if (close == std::string_view::npos) return Bad();
        at_ = close + 2;
        continue;
      }
      if (c == '\'') return Text();
      return Other();
    }
  }

 private:
  // Past the end this gives a NUL, which cannot be mistaken for text because ReadStepRecords
  // refuses text that holds one.
  char Peek(std::size_t ahead) const { return at_ + ahead < s_.size() ? s_[at_ + ahead] : '\0'; }
  Token Bad() { return {Tok::Bad, at_, at_}; }
  Token Take(Tok tok, std::size_t length, int kind = Interface_ParamMisc) {
    Token t{tok, at_, at_ + length, kind};
    at_ += length;
    return t;
  }

  // A string ends at the first quote followed, past spaces, line ends and
  // double quotes, by a comma or a closing parenthesis.
  Token Text() {
    // In 'it''s', the first two inner quotes are followed by a quote and an s, so the search goes
    // on; the last is followed by a comma and ends the string. Both outer quotes belong to the
    // token.
    std::size_t from = at_ + 1;
    for (;;) {
      const std::size_t quote = s_.find('\'', from);
      if (quote == std::string_view::npos) return Bad();
      std::size_t after = quote + 1;
      while (after < s_.size() && (s_[after] == ' ' || s_[after] == '\n' || s_[after] == '\r' || s_[after] == '"'))
        ++after;
      if (after < s_.size() && (s_[after] == ')' || s_[after] == ','))
        return Take(Tok::Param, quote + 1 - at_, Interface_ParamText);
      from = quote + 1;
    }
  }

  std::size_t Run(std::size_t from, bool (*in)(char)) const {
    std::size_t end = from;
    while (end < s_.size() && in(s_[end])) ++end;
    return end - from;
  }

  // The length of a keyword (case-insensitive) at the place, else 0.
  std::size_t Keyword(std::string_view word) const {
    // The place is never past the end, so the subtraction cannot wrap. The word must be given in
    // capitals, as only the text is raised to them.
    if (s_.size() - at_ < word.size()) return 0;
    for (std::size_t i = 0; i < word.size(); ++i)
      if (Upper(s_[at_ + i]) != word[i]) return 0;
    return word.size();
  }
  // ISO or END-ISO, digits and dashes, a semicolon.
  std::size_t IsoLine(std::string_view word) const {
    // "ISO-10303-21;" gives 13, semicolon included; without the semicolon the result is 0.
    const std::size_t head = Keyword(word);
    if (head == 0) return 0;
    std::size_t end = at_ + head;
    while (end < s_.size() && (Digit(s_[end]) || s_[end] == '-')) ++end;
    return end < s_.size() && s_[end] == ';' ? end + 1 - at_ : 0;
  }

  Token Other() {
    const char c = s_[at_];
    switch (c) {
      case '(': return Take(Tok::Open, 1);
      case ')': return Take(Tok::Close, 1);
      case ',': return Take(Tok::Comma, 1);
      case '$': return Take(Tok::Param, 1, Interface_ParamVoid);
      case '=': return Take(Tok::Equals, 1);
      case ';': return Take(Tok::Semi, 1);
      case '/': return Take(Tok::Slash, 1);
      case '*': return Take(Tok::Param, 1, Interface_ParamMisc);
      case '#': {
        // "#12 =" is an Entity of length 3: the blanks are looked past but not taken. A line end
        // before the equals sign is not looked past, so the token is then an Ident and the parser
        // refuses the definition.
        const std::size_t digits = Run(at_ + 1, Digit);
        if (digits == 0) return Bad();
        std::size_t after = at_ + 1 + digits;
        while (after < s_.size() && (s_[after] == ' ' || s_[after] == '\t')) ++after;
        return Take(after < s_.size() && s_[after] == '=' ? Tok::Entity : Tok::Ident, 1 + digits);
      }
      case '"': {
        const std::size_t digits = Run(at_ + 1, [](char h) { return Digit(h) || (h >= 'A' && h <= 'F'); });
        if (digits > 0 && Peek(1 + digits) == '"') return Take(Tok::Param, digits + 2, Interface_ParamHexa);
        return Bad();
      }
      case '&': {
        if (const std::size_t n = Keyword("&SCOPE")) return Take(Tok::Scope, n);
        return Bad();
      }
      case '!': {
        const std::size_t n = Run(at_ + 1, Word);
        return n > 0 ? Take(Tok::Type, n + 1) : Bad();
      }
      default: break;
    }
    // The patterns in the scanner's order; the first of the longest wins.
    struct Candidate {
      std::size_t length;
      Tok tok;
      int kind;
    };
    // The offers below come to 14 at most, and the index is not checked, so patterns added later
    // must still fit the 16 slots.
    std::array<Candidate, 16> found{};
    std::size_t count = 0;
    auto offer = [&](std::size_t length, Tok tok, int kind = Interface_ParamMisc) {
      if (length > 0) found[count++] = {length, tok, kind};
    };
    // For "12" the integer and the real pattern both reach length 2, and the integer wins because
    // it is offered first. For "1.5E-3" the integer offers 1, the plain real 3 and the real with
    // exponent 6, so the last one wins.
    if (Sign(c) || Digit(c)) offer(1 + Run(at_ + 1, Digit), Tok::Param, Interface_ParamInteger);
    std::size_t real = 0;
    if (Sign(c) || Digit(c) || c == '.') {
      const std::size_t rest = Run(at_ + 1, [](char r) { return Digit(r) || r == '.'; });
      real = rest > 0 ? rest + 1 : 0;
    }
    offer(real, Tok::Param, Interface_ParamReal);
    if (real > 0 && Peek(real) == 'E' && (Sign(Peek(real + 1)) || Digit(Peek(real + 1))))
      offer(real + 2 + Run(at_ + real + 2, Digit), Tok::Param, Interface_ParamReal);
    {
      // The leading dot is optional: "T." is an enumeration too. "12." fits this pattern and the
      // real at length 3, and stays a real since that was offered earlier.
      const std::size_t dots = Run(at_, [](char d) { return d == '.'; });
      const std::size_t letters = Run(at_ + dots, EnumLetter);
      if (letters > 0 && Peek(dots + letters) == '.') offer(dots + letters + 1, Tok::Param, Interface_ParamEnum);
    }
    offer(Keyword("STEP;"), Tok::Step);
    offer(Keyword("HEADER;"), Tok::Header);
    offer(Keyword("ENDSEC;"), Tok::Endsec);
    offer(Keyword("DATA;"), Tok::Data);
    // The second offer takes the rest of the line along, so text after the keyword on that line is
    // swallowed with it.
    if (const std::size_t n = Keyword("ENDSTEP;")) {
      offer(n, Tok::Endstep);
      const std::size_t line = s_.find('\n', at_ + n);
      offer((line == std::string_view::npos ? s_.size() : line) - at_, Tok::Endstep);
    }
    const std::size_t endIso = IsoLine("END-ISO");
    offer(endIso, Tok::Endstep, 1);  // kind 1 marks the end of the text
    offer(IsoLine("ISO"), Tok::Step);
    offer(Keyword("ENDSCOPE"), Tok::Endscope);
    // Length settles keywords against names: "DATA;" beats the name "DATA" by 5 to 4, while
    // "DATASET" matches as a name alone. "ENDSCOPE" ties at 8 and goes to the keyword, offered
    // before this.
    offer(Run(at_, Word), Tok::Type);
    if (count == 0) return Bad();
    std::size_t best = 0;
    // Strictly longer, so that the earliest offer keeps a tie.
    for (std::size_t i = 1; i < count; ++i)
      if (found[i].length > found[best].length) best = i;
    const Candidate win = found[best];
    if (win.tok == Tok::Endstep && win.kind == 1) {
      Token t = Take(Tok::Endstep, win.length);
      ended_ = true;  // what follows the end line is never read
      return t;
    }
    return Take(win.tok, win.length, win.kind);
  }

  std::string_view s_;
  std::size_t at_ = 0;
  bool ended_ = false;
};

// The grammar's plain form: a header of entities, one data section of
// simple and complex entities, the end. Each step does what the library's
// reader data does at the same place.
class Parser {
 public:
  // The two fixed texts are kept first, since records share their offsets: the sublist type for
  // lists without a type name, and "#0" for records without a number of their own.
  Parser(std::string_view text, StepRecords& out) : s_(text), lex_(text), out_(out) {
    subList_ = Keep("/* (SUB) */");
    idZero_ = Keep("#0");
    currType_ = subList_;
  }

  // The header may be empty, but the data section needs at least one entity, and nothing may
  // follow the end token. A false result leaves the records cut so far in the output.
  bool Read() {
    Advance();
    if (!Expect(Tok::Step) || !Expect(Tok::Header)) return false;
    if (tok_.tok != Tok::Endsec) {
      do {
        if (tok_.tok != Tok::Type) return false;
        BeginRecord(idZero_, KeepToken());
        Advance();
        if (tok_.tok != Tok::Open || !ListArg() || !Expect(Tok::Semi)) return false;
      } while (tok_.tok == Tok::Type);
    }
    if (!Expect(Tok::Endsec) || !Expect(Tok::Data)) return false;
    // Counted in records, not header entities: lists nested in the header add theirs.
    out_.headerRecords = out_.records.size();
    do {
      if (!Entity()) return false;
    } while (tok_.tok == Tok::Entity);
    return Expect(Tok::Endsec) && Expect(Tok::Endstep) && tok_.tok == Tok::End;
  }

 private:
  // A record still being read. Ident and type are offsets into the kept texts, and the parameters
  // wait here until the list closes.
  struct Frame {
    std::size_t ident = 0, type = 0;
    std::vector<StepRecordParam> params;
  };

  void Advance() { tok_ = lex_.Next(); }
  bool Expect(Tok tok) {
    if (tok_.tok != tok) return false;
    Advance();
    return true;
  }

  // Returns an offset, not a pointer, because the buffer may move as it grows. The first text
  // kept, 11 characters and its NUL, fills 0 to 11, so "#0" starts at 12.
  std::size_t Keep(std::string_view text) {
    const std::size_t at = out_.texts.size();
    out_.texts.insert(out_.texts.end(), text.begin(), text.end());
    out_.texts.push_back('\0');
    return at;
  }
  std::size_t KeepToken() { return Keep(s_.substr(tok_.begin, tok_.end - tok_.begin)); }

  void Push(std::size_t ident, std::size_t type) {
    // Frames stay in the vector when their list closes, and depth_ alone tells how many are open;
    // a later list at the same depth reuses the parameter storage.
    if (depth_ == frames_.size()) frames_.emplace_back();
    Frame& frame = frames_[depth_++];
    frame.ident = ident;
    frame.type = type;
    frame.params.clear();
  }
  void BeginRecord(std::size_t ident, std::size_t type) {
    Push(ident, type);
    // Sublist numbers start again for each record, so "$1" is unique only within one entity, or
    // one part of a complex entity.
    numSub_ = 0;
  }
  // The record of the innermost open list (or of the entity) is complete.
  std::size_t Emit() {
    // Each open list gathers parameters in its own frame, so a record's parameters land side by
    // side in the output. For #5=A(1,(2,3)); the record "$1" with 2 and 3 comes out first, then #5
    // with 1 and "$1".
    Frame& frame = frames_[--depth_];
    out_.records.push_back({frame.ident, frame.type, out_.params.size(), frame.params.size()});
    out_.params.insert(out_.params.end(), frame.params.begin(), frame.params.end());
    return frame.ident;
  }
  void AddParam(std::size_t text, int kind) { frames_[depth_ - 1].params.push_back({text, kind}); }
  // A list opens: the entity's own takes its parameters, an inner one is a
  // record of its own.
  void ListStart() {
    // The first list of a record finds zero here and pushes nothing, as BeginRecord has already
    // opened its frame.
    if (numSub_ > 0) {
      Push(Keep("$" + std::to_string(numSub_)), currType_);
      // The type name before a parenthesis serves that one list; lists after it are untyped again
      // unless they bring their own.
      currType_ = subList_;
    }
    ++numSub_;
  }

  bool Entity() {
    if (tok_.tok != Tok::Entity) return false;
    const std::size_t ident = KeepToken();
    Advance();
    if (!Expect(Tok::Equals)) return false;
    if (tok_.tok == Tok::Type) {
      BeginRecord(ident, KeepToken());
      Advance();
      if (tok_.tok != Tok::Open || !ListArg()) return false;
    } else if (tok_.tok == Tok::Open) {
      Advance();
      bool first = true;
      do {
        if (tok_.tok != Tok::Type) return false;
        // The first part of a complex entity carries the number and the others "#0":
        // #7=(A(1)B(2)); gives #7 of type A, then #0 of type B.
        BeginRecord(first ? ident : idZero_, KeepToken());
        first = false;
        Advance();
        if (tok_.tok != Tok::Open || !ListArg()) return false;
      } while (tok_.tok != Tok::Close);
      Advance();
    } else {
      return false;
    }
    return Expect(Tok::Semi);
  }

  // At an opening parenthesis: the list with all it holds, without
  // recursion; the entity's record is emitted at its closing parenthesis.
  bool ListArg() {
    // The record's own frame is already open, so base counts it. Closing an inner list leaves the
    // depth at base or above; closing the record's own list drops it below, which ends the loop.
    const std::size_t base = depth_;
    ListStart();
    Advance();
    // Telling an opening from a comma lets "()" pass as an empty list while "(1,)" is refused.
    enum class State { AfterOpen, AfterComma, AfterParam } state = State::AfterOpen;
    for (;;) {
      bool close = false;
      if (state == State::AfterParam) {
        if (tok_.tok == Tok::Comma) {
          Advance();
          state = State::AfterComma;
          continue;
        }
        if (tok_.tok != Tok::Close) return false;
        close = true;
      } else if (state == State::AfterOpen && tok_.tok == Tok::Close) {
        close = true;
      }
      if (close) {
        const std::size_t ident = Emit();
        Advance();
        if (depth_ < base) return true;
        // The closed list stands in its parent as one parameter that names the record just
        // emitted.
        AddParam(ident, Interface_ParamSub);
        state = State::AfterParam;
        continue;
      }
      switch (tok_.tok) {
        case Tok::Ident:
          AddParam(KeepToken(), Interface_ParamIdent);
          Advance();
          state = State::AfterParam;
          break;
        case Tok::Param:
          AddParam(KeepToken(), tok_.kind);
          Advance();
          state = State::AfterParam;
          break;
        case Tok::Type:
          // Kept for the ListStart below, which gives it to the new record; a type name without a
          // parenthesis after it is refused.
          currType_ = KeepToken();
          Advance();
          if (tok_.tok != Tok::Open) return false;
          [[fallthrough]];
        case Tok::Open:
          ListStart();
          Advance();
          state = State::AfterOpen;
          break;
        default:
          return false;
      }
    }
  }

  std::string_view s_;
  Lexer lex_;
  StepRecords& out_;
  Token tok_;
  std::vector<Frame> frames_;
  std::size_t depth_ = 0;
  int numSub_ = 0;
  std::size_t subList_ = 0, idZero_ = 0, currType_ = 0;
};

}  // namespace

// Clears the output first. NUL bytes are refused because the kept texts end at one, so a token
// holding it would be cut short. When the result is false the records must not be used.
bool ReadStepRecords(std::string_view file, StepRecords& out) {
  out = StepRecords{};
  if (file.find('\0') != std::string_view::npos) return false;
  return Parser(file, out).Read();
}

}  // namespace kern::detail
