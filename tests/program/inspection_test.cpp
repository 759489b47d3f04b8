// SPDX-License-Identifier: MIT
// --decode and --explain end to end: words and numbers in, the labelled
// lines, the records, standard error and the exit status out, compared
// exactly; the explanation's notes; their option errors and TSV columns.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "command_case.hpp"
#include "program_runner.hpp"

namespace fpshow::testing {
namespace {

// Labelled lines: a blank, the label in twelve columns, a blank, the text.
std::string lines(const std::vector<std::pair<std::string, std::string>>& labelled) {
  // The lines are joined in the order given, so a test that searches for several labels in one
  // call also requires them to stand next to each other in the output.
  std::string out;
  for (const auto& [label, text] : labelled) {
    // A label may have at most 12 characters: the subtraction is unsigned, so a longer one would
    // wrap to a huge count and the string constructor would throw. "WORD:" has 5 characters and
    // gets 7 blanks, which puts its text after 14 characters, as for every other label. Lines end
    // in CR LF, as the records do.
    out += " " + label + std::string(12 - label.size(), ' ') + " " + text + "\r\n";
  }
  return out;
}

// The caller passes E already padded to four characters, such as "   0", "  -4" or "-133", because
// nothing is aligned here. The digits come grouped as well: one before the point, three after it,
// then seven groups of four, 32 binary digits in all.
std::string records(const char* e, const char* digits, const char* ieee, const char* pic) {
  return std::string(" e = ") + e + "   f = " + digits + "\r\n IEEE FORMAT: " + ieee +
         "\r\n PIC  FORMAT: " + pic + "\r\n";
}

// Defined before kOneIeee and kOnePic because one_as reads it while they are being initialised,
// and constants of one source file are initialised in the order they are written. The value 1.0 is
// 2^0, so both words hold exponent 127: 3F800000 has the sign bit in front of it, 7F000000 has the
// exponent byte first and the sign bit after it.
const std::string kOneRecords =
    records("   0", "1.000 0000 0000 0000 0000 0000 0000 0000", "3F800000", "7F000000");

// The lines of 1.0 after WORD, up to the other layout.
const std::vector<std::pair<std::string, std::string>> kOneFields = {
    {"CLASS:", "normal"},       {"SIGN:", "0 (+)"},
    {"EXPONENT:", "127 (2^0)"}, {"FRACTION:", "00000000000000000000000"},
    {"SHORTEST:", "1"},         {"EXACT:", "1"},
};

// Builds the whole expected output for 1.0 in either layout. The fields between the first and the
// last labelled line depend on the value and not on the layout it was read from, so they are
// shared.
std::string one_as(const std::string& word_line, const std::string& other_label,
                   const std::string& other) {
  // A copy, since kOneFields is const and serves both layouts.
  auto all = kOneFields;
  // WORD goes to the front and the other layout to the end: the output is compared exactly, so the
  // order of the lines matters as much as their text.
  all.insert(all.begin(), {"WORD:", word_line});
  all.emplace_back(other_label, other);
  return lines(all) + kOneRecords;
}

// Each of the two constants is the other's conversion: the word read in one layout appears as the
// "AS" line of the other, and the records after them are the same.
const std::string kOneIeee = one_as("3F800000 (IEEE single)", "AS PIC:", "7F000000");
const std::string kOnePic = one_as("7F000000 (PIC)", "AS SINGLE:", "3F800000");
const std::string kMalformed = "*ERR* IO-07 value is not a valid number\r\n";
// The closing line of a usage error. It ends in a bare newline, as the text on standard error does
// here, while labelled lines and records on standard output end in CR LF.
const std::string kTry = "Try 'fpshow --help' for more information.\n";

// Both layouts of 32 bits have 8 digits, so the digit count cannot tell them apart: without a
// named layout 8 digits are read as IEEE single, and PIC has to be asked for.
TEST(Decode, WordsInEachLayout) {
  // BFF8000000000000 has sign 1, exponent field 3FF = 1023 and only the top fraction bit set, so
  // it is -1.1 binary, or -1.5. In the PIC word the exponent byte 7F comes first, then sign 1 and
  // the fraction's top bit, which gives 7FC00000. A double is neither of the 32-bit layouts, so it
  // has both an AS SINGLE and an AS PIC line.
  const std::string minus_one_and_half =
      lines({{"WORD:", "BFF8000000000000 (IEEE double)"},
             {"CLASS:", "normal"},
             {"SIGN:", "1 (-)"},
             {"EXPONENT:", "1023 (2^0)"},
             {"FRACTION:", "1000000000000000000000000000000000000000000000000000"},
             {"SHORTEST:", "-1.5"},
             {"EXACT:", "-1.5"},
             {"AS SINGLE:", "BFC00000"},
             {"AS PIC:", "7FC00000"}}) +
      records("   0", "1.100 0000 0000 0000 0000 0000 0000 0000", "BFC00000", "7FC00000");
  // Each case gives a name, the arguments, standard input, then the expected standard output,
  // standard error and exit status. "-dp" checks that an abbreviation is accepted although "p"
  // also begins "pic24": it has to mean "pic".
  expect_runs({
      {"an IEEE single word", {"-d", "3F800000"}, "", kOneIeee, "", 0},
      {"with 0x, in lower case", {"--decode", "0x3f800000"}, "", kOneIeee, "", 0},
      {"--decode=ieee", {"--decode=ieee", "0X3F800000"}, "", kOneIeee, "", 0},
      {"a PIC word", {"--decode=pic", "7F000000"}, "", kOnePic, "", 0},
      {"the layout attached to -d, abbreviated", {"-dp", "7F000000"}, "", kOnePic, "", 0},
      {"an IEEE double word", {"-d", "BFF8000000000000"}, "", minus_one_and_half, "", 0},
      {"the layout does not apply to 16 digits",
       {"--decode=pic", "BFF8000000000000"},
       "",
       minus_one_and_half,
       "",
       0},
  });
}

// Zero, infinity and NaN are shown, with the reason their records are
// missing; the PIC layout's own readings are named.
TEST(Decode, ValuesTheDialogueCannotAnalyse) {
  // None of these is a failure: the exit status is 0 and standard error is empty, with an ANALYSIS
  // line in place of the records. The PIC word FF400000 has exponent byte 255, sign 0 and the top
  // fraction bit set, so it is 1.5 times 2^128, more than a single can hold. The double
  // 0004000000000000 is 2^-2 times 2^-1022 = 2^-1024; its analysis would need 2^1024, which
  // overflows a double, and as a single it rounds to zero.
  expect_runs({
      {"negative zero",
       {"-d", "80000000"},
       "",
       lines({{"WORD:", "80000000 (IEEE single)"},
              {"CLASS:", "zero"},
              {"SIGN:", "1 (-)"},
              {"EXPONENT:", "0 (2^-126, fraction 0.f)"},
              {"FRACTION:", "00000000000000000000000"},
              {"SHORTEST:", "-0"},
              {"EXACT:", "-0"},
              {"AS PIC:", "00800000"},
              {"ANALYSIS:", "none: zero has no binary logarithm"}}),
       "",
       0},
      {"a signalling NaN with its payload",
       {"-d", "FF800123"},
       "",
       lines({{"WORD:", "FF800123 (IEEE single)"},
              {"CLASS:", "signalling NaN, payload 0x000123"},
              {"SIGN:", "1 (-)"},
              {"EXPONENT:", "255 (infinity or NaN)"},
              {"FRACTION:", "00000000000000100100011"},
              {"SHORTEST:", "-nan"},
              {"EXACT:", "-nan"},
              {"AS PIC:", "FF800123"},
              {"PIC VALUE:",
               "-3.402941712833278e+38: exponent byte 255 is 2^128 to PIC arithmetic, no "
               "infinity or NaN"},
              {"ANALYSIS:", "none: not a finite number"}}),
       "",
       0},
      {"a PIC word with exponent byte 0 is zero, as PIC arithmetic reads it",
       {"-dpic", "00800001"},
       "",
       lines({{"WORD:", "00800001 (PIC)"},
              {"CLASS:", "zero"},
              {"SIGN:", "1 (-)"},
              {"EXPONENT:", "0 (zero: no subnormals, the fraction not read)"},
              {"FRACTION:", "00000000000000000000001"},
              {"SHORTEST:", "-0"},
              {"EXACT:", "-0"},
              {"AS SINGLE:", "80000000"},
              {"ANALYSIS:", "none: zero has no binary logarithm"}}),
       "",
       0},
      {"a PIC word with exponent byte 255 is the finite 1.f 2^128, no NaN",
       {"-dpic", "FF400000"},
       "",
       lines({{"WORD:", "FF400000 (PIC)"},
              {"CLASS:", "normal"},
              {"SIGN:", "0 (+)"},
              {"EXPONENT:", "255 (2^128)"},
              {"FRACTION:", "10000000000000000000000"},
              {"SHORTEST:", "5.104235503814077e+38"},
              {"EXACT:", "510423550381407695195061911147652317184"},
              {"AS SINGLE:", "none: beyond the single range"},
              {"ANALYSIS:", "none: beyond the single range (2^128 - 2^103 and above)"}}),
       "",
       0},
      {"a double below 2^-1023 (exact digits from Python's decimal module)",
       {"-d", "0004000000000000"},
       "",
       lines(
           {{"WORD:", "0004000000000000 (IEEE double)"},
            {"CLASS:", "subnormal"},
            {"SIGN:", "0 (+)"},
            {"EXPONENT:", "0 (2^-1022, fraction 0.f)"},
            {"FRACTION:", "0100000000000000000000000000000000000000000000000000"},
            {"SHORTEST:", "5.562684646268003e-309"},
            {"EXACT:",
             "5.5626846462680034577255817933310101605480399511558295763833185422180110870347954896"
             "357078975312775514101683493275895275128810854038836502721400309634442970528269449838"
             "300058261990253686064590901798039126173562593355209381270166265416453973718012279499"
             "214790991212515897719252957621869994522193843748736289511290126272884996414561770466"
             "127838448395124802899527144151299810833802858809753719892490239782222290074816037776"
             "586657834841586939662825734294051183140794537141608771803070715941051121170285190347"
             "786926570042246331102750604036185540464179153763503857127117918822547579033069472418"
             "242684328083352174724579376695971173152319349449321466491373527284227385153411689217"
             "559966957882267024615430273115634918212890625e-309"},
            {"AS SINGLE:", "00000000"},
            {"AS PIC:", "00000000"},
            {"ANALYSIS:", "none: below 2^-1023, where 2^-E is no double"}}),
       "",
       0},
  });
}

TEST(Decode, TextsThatAreNoWords) {
  expect_runs({
      {"too few digits, then a word",
       {"-d", "3F80000", "3F800000"},
       "",
       "*ERR* IO-12 not a word to decode: 7 hexadecimal digits, where a word has 4, 6, 8 or "
       "16\r\n" +
           kOneIeee,
       "fpshow: '3F80000': *ERR* IO-12 not a word to decode: 7 hexadecimal digits, where a word "
       "has 4, 6, 8 or 16\n",
       1},
      {"a number is no word",
       {"-d", "1.5"},
       "",
       "*ERR* IO-12 not a word to decode: '.' at position 2 is not a hexadecimal digit\r\n",
       "fpshow: '1.5': *ERR* IO-12 not a word to decode: '.' at position 2 is not a hexadecimal "
       "digit\n",
       1},
      {"standard input: blank lines passed over, the rest of a line dropped and named, no end "
       "report",
       {"-d"},
       "3F800000\n\n   0x3F800000 trailing words\n",
       kOneIeee + kOneIeee,
       "fpshow: line 3: ignored after the word: 'trailing words'\n",
       0},
      {"standard input: a failing line and the run goes on; the failure is not copied",
       {"-d"},
       "zz\n3F800000",
       "*ERR* IO-12 not a word to decode: 'z' at position 1 is not a hexadecimal digit\r\n" +
           kOneIeee,
       "",
       1},
      {"json: the failure as an error line",
       {"-d", "--format=json", "GGGGGGGG"},
       "",
       R"({"type":"error","line":1,"input":"GGGGGGGG","label":"IO-12","message":"not a word to decode: 'G' at position 1 is not a hexadecimal digit"})"
       "\n",
       "fpshow: 'GGGGGGGG': *ERR* IO-12 not a word to decode: 'G' at position 1 is not a "
       "hexadecimal digit\n",
       1},
      // No field for a quantity the word does not have: a 24-bit zero has no
      // power of two, a NaN neither that nor a decimal value; its payload is
      // hexadecimal, as CLASS shows it.
      {"json: only the quantities the word has",
       {"-d", "--format=json", "000001", "7F800123"},
       "",
       R"({"type":"value","line":1,"input":"000001","word":"000001","layout":"ieee24","class":"zero","sign":0,"biased_exponent":0,"fraction":"000000000000001","shortest":"0","exact":"0","as_single":"00000000","as_pic":"00000000","pic_reading":"single"})"
       "\n"
       R"({"type":"value","line":2,"input":"7F800123","word":"7F800123","layout":"ieee","class":"snan","sign":0,"biased_exponent":255,"fraction":"00000000000000100100011","payload":"000123","as_single":"7F800123","as_pic":"FF000123","pic_reading":"beyond_singles"})"
       "\n",
       "",
       0},
  });
}

TEST(Decode, OptionErrorsAndColumns) {
  // Begins with a newline because it is appended to a first message that has none. The list must
  // name each layout that --decode accepts, in this order, so a new layout changes this text.
  const std::string bad =
      "\nfpshow: valid arguments are 'ieee', 'pic', 'half', 'bfloat16', 'double', 'ieee24' and "
      "'pic24'\n";
  // Usage errors end with status 2, not the 1 of a value that fails, and leave standard output
  // empty. The message quotes the option as it was typed, "-d" or "--decode".
  expect_runs({
      {"unknown layout",
       {"--decode=vax"},
       "",
       "",
       "fpshow: invalid argument 'vax' for '--decode'" + bad + kTry,
       2},
      {"-dx is -d with the layout x",
       {"-dx"},
       "",
       "",
       "fpshow: invalid argument 'x' for '-d'" + bad + kTry,
       2},
      {"--explain takes no argument",
       {"--explain=1"},
       "",
       "",
       "fpshow: option '--explain' doesn't allow an argument\n" + kTry,
       2},
  });
  // The nine columns present whatever the options. The columns of --decode and --explain are
  // appended after them, so their positions do not move.
  const std::string base = "type\tline\tinput\te\tdigits\tieee\tpic\tlabel\tmessage";
  // Thirteen columns, a number the padding of the failure row below relies on. pic_reading stands
  // last, so that with both options it directly precedes the columns of --explain.
  const std::string decode =
      "\tword\tlayout\tclass\tsign\tbiased_exponent\texponent\tfraction\tpayload\tshortest\texact"
      "\tas_single\tas_pic\tpic_reading";
  // Seventeen columns, also counted in the failure row below. pic_reading is left out here because
  // --explain shares it with --decode: with -x alone the test adds it in front, and with both
  // options it must appear once.
  const std::string explain =
      "\tsingle_sign\tsingle_biased_exponent\tsingle_exponent\tsingle_fraction\tsingle_exact"
      "\ty_exact\tsingle_error\tsingle_relative_error\tsingle_ulp_error\tsingle_below"
      "\tsingle_above\ty_word\tieee_bytes\tpic_bytes\ty_bytes"
      "\texponent_above\tnearest_single";
  // With empty standard input the header is still written and the status is 0. In the failure row
  // the five tabs after "zz" leave e, digits, ieee and pic empty before the label, and the 13 + 17
  // tabs at the end stand for the empty columns of the two options. Adding a column to either
  // option means changing that count.
  expect_runs({
      {"tsv columns without the options", {"--format=tsv"}, "", base + "\n", "", 0},
      {"tsv columns of --decode", {"--format=tsv", "-d"}, "", base + decode + "\n", "", 0},
      {"tsv columns of --explain, how PIC arithmetic reads the single among them",
       {"--format=tsv", "-x"},
       "",
       base + "\tpic_reading" + explain + "\n",
       "",
       0},
      {"tsv columns of both",
       {"--format=tsv", "-d", "-x"},
       "",
       base + decode + explain + "\n",
       "",
       0},
      {"a failure has every column too",
       {"--format=tsv", "-d", "-x", "zz"},
       "",
       base + decode + explain +
           "\nerror\t1\tzz\t\t\t\t\tIO-12\tnot a word to decode: 'z' at position 1 is not a "
           "hexadecimal digit" +
           std::string(13 + 17, '\t') + "\n",
       "fpshow: 'zz': *ERR* IO-12 not a word to decode: 'z' at position 1 is not a hexadecimal "
       "digit\n",
       1},
  });
}

// The explanation follows the records in a fixed order. ERROR is the single minus Y, so it is
// positive where the single was rounded up, and ULP ERROR is that difference divided by the
// spacing of singles at that point.
TEST(Explain, LinesAfterTheRecords) {
  // For 0.1 the spacing is 2^(-4-23) = 2^-27, about 7.45e-9, and an error of 1.49e-9 is 0.2 of it.
  // For the subnormal 1e-40 the spacing is 2^-149, about 1.4e-45, so -5.39e-46 is -0.38 of it. The
  // decoded zero has 80000001 below it, the smallest negative subnormal, and 00000001 above it.
  // The JSON bytes are decimal: 3FC00000 with its least significant byte first is 0, 0, 192, 63.
  expect_runs({
      {"0.1",
       {"-x", "0.1"},
       "",
       records("  -4", "1.100 1100 1100 1100 1100 1100 1100 1100", "3DCCCCCD", "7B4CCCCD") +
           lines({
               {"SINGLE:", "sign 0, exponent 123 (2^-4), fraction 10011001100110011001101"},
               {"EXACT:", "0.100000001490116119384765625"},
               {"Y EXACT:", "0.1000000000000000055511151231257827021181583404541015625"},
               {"ERROR:", "1.4901161138336505018742172978818416595458984375e-09"},
               {"REL ERROR:", "1.49012e-08"},
               {"ULP ERROR:", "0.1999999992549419403076171875"},
               {"BELOW:", "3DCCCCCC  0.0999999940395355224609375"},
               {"ABOVE:", "3DCCCCCE  0.10000000894069671630859375"},
               {"Y WORD:", "3FB999999999999A"},
               {"IEEE BYTES:", "{ 0xCD, 0xCC, 0xCC, 0x3D } (least significant first)"},
               {"PIC BYTES:", "{ 0x7B, 0x4C, 0xCC, 0xCD } (exponent byte first)"},
               {"Y BYTES:",
                "{ 0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0xB9, 0x3F } (least significant first)"},
           }),
       "",
       0},
      // An exact conversion's errors are the number 0, bytes are arrays of
      // numbers; a decoded zero, which the dialogue does not analyse, has
      // no E and so no exponent_above, and no relative error.
      {"json: the explanation of an exact single",
       {"-x", "--format=json", "1.5"},
       "",
       R"({"type":"value","line":1,"input":"1.5","e":0,"digits":"11000000000000000000000000000000","ieee":"3FC00000","pic":"7F400000","pic_reading":"single",)"
       R"("single_sign":0,"single_biased_exponent":127,"single_exponent":0,"single_fraction":"10000000000000000000000","single_exact":"1.5","y_exact":"1.5",)"
       R"("single_error":0,"single_relative_error":0,"single_ulp_error":0,"single_below":"3FBFFFFF","single_above":"3FC00001","y_word":"3FF8000000000000",)"
       R"("ieee_bytes":[0,0,192,63],"pic_bytes":[127,64,0,0],"y_bytes":[0,0,0,0,0,0,248,63],"exponent_above":0,"nearest_single":"3FC00000"})"
       "\n",
       "",
       0},
      {"json: a decoded zero",
       {"-d", "-x", "--format=json", "00000000"},
       "",
       R"({"type":"value","line":1,"input":"00000000","word":"00000000","layout":"ieee","class":"zero","sign":0,"biased_exponent":0,"exponent":-126,)"
       R"("fraction":"00000000000000000000000","shortest":"0","exact":"0","as_single":"00000000","as_pic":"00000000","pic_reading":"single",)"
       R"("single_sign":0,"single_biased_exponent":0,"single_exponent":-126,"single_fraction":"00000000000000000000000","single_exact":"0","y_exact":"0",)"
       R"("single_error":0,"single_ulp_error":0,"single_below":"80000001","single_above":"00000001","y_word":"0000000000000000",)"
       R"("ieee_bytes":[0,0,0,0],"pic_bytes":[0,0,0,0],"y_bytes":[0,0,0,0,0,0,0,0]})"
       "\n",
       "",
       0},
      {"a value that fails has no explanation",
       {"--explain", "0"},
       "",
       "*ERR* LI-04 logarithm of zero\r\n",
       "fpshow: '0': *ERR* LI-04 logarithm of zero\n",
       1},
      {"a subnormal single, which PIC arithmetic reads as zero",
       {"-x", "1e-40"},
       "",
       records("-133", "1.000 1011 0110 0001 0011 0001 0011 1011", "000116C2", "000116C2") +
           lines({
               {"SINGLE:",
                "sign 0, exponent 0 (2^-126, fraction 0.f), fraction "
                "00000010001011011000010"},
               {"EXACT:",
                "9.99994610111475958152591905227349949604220526961919185041279068749432"
                "712426283842432894743978977203369140625e-41"},
               {"Y EXACT:",
                "1.0000000000000001332086440248340364620273360333290847896427152868871346674084"
                "978395829490439433522879137707095598130990765639580786228179931640625e-40"},
               {"ERROR:",
                "-5.389888524175056052119606686512423115506367165604601436218137701954982213997"
                "1500542999643750845446300845598130990765639580786228179931640625e-46"},
               {"REL ERROR:", "-5.38989e-06"},
               {"ULP ERROR:", "-0.384635298003559000790119171142578125"},
               {"BELOW:",
                "000116C1  9.99980597126832709981882667931517050442907724342500419883"
                "5614980665938145154569838268798775970935821533203125e-41"},
               {"ABOVE:",
                "000116C3  1.00000862309611920632330114252318284876553332958133795019"
                "89966394322716103371107010389096103608608245849609375e-40"},
               {"Y WORD:", "37A16C262777579D"},
               {"IEEE BYTES:", "{ 0xC2, 0x16, 0x01, 0x00 } (least significant first)"},
               {"PIC BYTES:", "{ 0x00, 0x01, 0x16, 0xC2 } (exponent byte first)"},
               {"PIC VALUE:", "0: PIC arithmetic has no subnormals; exponent byte 0 is zero"},
               {"Y BYTES:",
                "{ 0x9D, 0x57, 0x77, 0x27, 0x26, 0x6C, 0xA1, 0x37 } (least significant first)"},
           }),
       "",
       0},
  });
}

// The words of the PIC layout in records and bytes as the compilers that
// use it store them, exponent byte first; the IEEE bytes in the order
// asked for.
TEST(Explain, BytesInTheirStatedOrder) {
  // The exponent byte is 127 plus the power of two: 10 is 1.25 times 2^3, so its byte is 130 = 82
  // hexadecimal, and the fraction .01 sets bit 21, giving 82200000. For -1 the sign is bit 23,
  // just after the exponent byte, hence 7F800000.
  const struct {
    const char* y;
    const char* pic;
  } pic_words[] = {{"123.45", "8576E666"},
                   {"1", "7F000000"},
                   {"-1", "7F800000"},
                   {"10", "82200000"},
                   {"100", "85480000"}};
  for (const auto& c : pic_words) {
    const ProgramRun run = run_program("", RunOptions{.arguments = {c.y}});
    // The leading blank and the closing CR LF are part of the search, so the word has to be the
    // whole text of its record.
    EXPECT_NE(run.out.find(std::string(" PIC  FORMAT: ") + c.pic + "\r\n"), std::string::npos)
        << c.y;
  }
  // No --byte-order is given, so this run also fixes the default, least significant byte first.
  const ProgramRun little = run_program("", RunOptions{.arguments = {"-x", "123.45"}});
  // Both lines are in one search, so the PIC bytes must follow the IEEE bytes directly.
  EXPECT_NE(little.out.find(
                lines({{"IEEE BYTES:", "{ 0x66, 0xE6, 0xF6, 0x42 } (least significant first)"},
                       {"PIC BYTES:", "{ 0x85, 0x76, 0xE6, 0x66 } (exponent byte first)"}})),
            std::string::npos);
  const ProgramRun big =
      run_program("", RunOptions{.arguments = {"-x", "--byte-order=big", "123.45"}});
  // Only the IEEE bytes turn round. The PIC line is the same text as in the run before, because
  // its order belongs to the layout and not to the option.
  EXPECT_NE(
      big.out.find(lines({{"IEEE BYTES:", "{ 0x42, 0xF6, 0xE6, 0x66 } (most significant first)"},
                          {"PIC BYTES:", "{ 0x85, 0x76, 0xE6, 0x66 } (exponent byte first)"}})),
      std::string::npos);
  // Y follows the option as well: 123.45 as a double is 405EDCCCCCCCCCCD, written here from its
  // first byte to its last.
  EXPECT_NE(big.out.find(lines({{"Y BYTES:",
                                 "{ 0x40, 0x5E, 0xDC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCD } "
                                 "(most significant first)"}})),
            std::string::npos);
}

// --layout: a record per layout after the three, in the table's order
// whatever the order named; a 24-bit word beyond its range says so.
TEST(Layouts, RecordsAfterTheThree) {
  // Shared by the cases that convert 0.1, to show that --layout adds lines and leaves the first
  // three records unchanged.
  const std::string three_of_0_1 =
      records("  -4", "1.100 1100 1100 1100 1100 1100 1100 1100", "3DCCCCCD", "7B4CCCCD");
  // A 24-bit word keeps the upper 16 bits after the sign and exponent arrangement and rounds the
  // rest: 3DCCCCCD drops CD, more than half a unit, and becomes 3DCCCD. 7F7FC99E still fits as
  // 7F7FCA, but 7F7FFFEE would carry into exponent field 255, so it has no 24-bit word. A layout
  // named twice is written once. An unknown name among valid ones stops the run before any output,
  // with status 2.
  expect_runs({
      {"every layout",
       {"--layout=all", "0.1"},
       "",
       three_of_0_1 +
           " HALF FORMAT: 2E66\r\n BF16 FORMAT: 3DCD\r\n DBL  FORMAT: 3FB999999999999A\r\n"
           " I24  FORMAT: 3DCCCD\r\n P24  FORMAT: 7B4CCD\r\n",
       "",
       0},
      {"named out of order, abbreviated and repeated",
       {"--layout=pic24,h", "--layout", "half", "0.1"},
       "",
       three_of_0_1 + " HALF FORMAT: 2E66\r\n P24  FORMAT: 7B4CCD\r\n",
       "",
       0},
      {"beyond the 24-bit words, within the single; half overflows to infinity",
       {"--layout=half,ieee24,pic24", "3.4e38"},
       "",
       records(" 127", "1.111 1111 1100 1001 1001 1110 0011 1100", "7F7FC99E", "FE7FC99E") +
           " HALF FORMAT: 7C00\r\n I24  FORMAT: 7F7FCA\r\n P24  FORMAT: FE7FCA\r\n",
       "",
       0},
      {"one 24-bit unit below the single's limit",
       {"--layout=ieee24,pic24", "3.40282e38"},
       "",
       records(" 127", "1.111 1111 1111 1111 1110 1101 1110 1000", "7F7FFFEE", "FE7FFFEE") +
           " I24  FORMAT: none: beyond the 24-bit range\r\n"
           " P24  FORMAT: none: beyond the 24-bit range\r\n",
       "",
       0},
      {"below the 24-bit words' range: a zero with its sign; half keeps a subnormal",
       {"--layout=half,ieee24,pic24", "-1e-39"},
       "",
       records("-130", "1.010 1110 0011 1001 0111 1101 1000 1010", "800AE398", "008AE398") +
           " HALF FORMAT: 8000\r\n I24  FORMAT: 800000\r\n P24  FORMAT: 008000\r\n",
       "",
       0},
      {"json fields named after the layouts",
       {"--format=json", "--layout=bfloat16,double", "1"},
       "",
       R"({"type":"value","line":1,"input":"1","e":0,"digits":"10000000000000000000000000000000","ieee":"3F800000","pic":"7F000000","bfloat16":"3F80","double":"3FF0000000000000"})"
       "\n",
       "",
       0},
      {"tsv columns of the layouts named",
       {"--format=tsv", "--layout=ieee24", "1"},
       "",
       "type\tline\tinput\te\tdigits\tieee\tpic\tlabel\tmessage\tieee24\n"
       "value\t1\t1\t0\t10000000000000000000000000000000\t3F800000\t7F000000\t\t\t3F8000\n",
       "",
       0},
      {"an unknown layout",
       {"--layout=half,vax", "1"},
       "",
       "",
       "fpshow: invalid argument 'vax' for '--layout'\nfpshow: valid arguments are 'half', "
       "'bfloat16', 'double', 'ieee24', 'pic24' and 'all'\n" +
           kTry,
       2},
  });
}

// Words of every width: the digit count chooses the layout, a named one
// takes the words of its width.
TEST(Layouts, DecodeByWidthAndName) {
  // Four digits without a named layout are read as a half. 2E66 has exponent field 11, and 11 - 15
  // gives 2^-4; its fraction 1001100110 is 614 of 1024, so the value is 1.599609375 / 16 =
  // 0.0999755859375. SHORTEST is 0.1 because that text already rounds to this half.
  const ProgramRun half = run_program("", RunOptions{.arguments = {"-d", "2E66"}});
  // Compares the labelled lines and leaves the records out. The cut falls before the CR LF that
  // precedes " e =", so the expected text is cut at the same place to lose its own last CR LF.
  EXPECT_EQ(half.out.substr(0, half.out.find("\r\n e =")),
            lines({{"WORD:", "2E66 (IEEE half)"},
                   {"CLASS:", "normal"},
                   {"SIGN:", "0 (+)"},
                   {"EXPONENT:", "11 (2^-4)"},
                   {"FRACTION:", "1001100110"},
                   {"SHORTEST:", "0.1"},
                   {"EXACT:", "0.0999755859375"},
                   {"AS SINGLE:", "3DCCC000"},
                   {"AS PIC:", "7B4CC000"}})
                .substr(0, half.out.find("\r\n e =")));
  // 3DCD appears twice because a half and a bfloat16 both have four digits: the first is the
  // default, the second has to be named. 3F800000 under pic24 has 8 digits, not the 6 of that
  // layout, so the name does not apply and the word is read as a single.
  const struct {
    std::vector<std::string> arguments;
    const char* word_line;
  } cases[] = {
      {{"-d", "3DCD"}, "3DCD (IEEE half)"},
      {{"--decode=bfloat16", "3DCD"}, "3DCD (bfloat16)"},
      {{"-d", "3DCCCD"}, "3DCCCD (IEEE 24-bit)"},
      {{"--decode=pic24", "7B4CCD"}, "7B4CCD (PIC 24-bit)"},
      {{"--decode=pic24", "3F800000"}, "3F800000 (IEEE single)"},
      {{"-d", "0x3FB999999999999A"}, "3FB999999999999A (IEEE double)"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = run_program("", RunOptions{.arguments = c.arguments});
    // The 2 keeps the CR LF of the first line. Without one in the output, npos + 2 wraps to 1, and
    // the single character left cannot equal the expected line.
    EXPECT_EQ(run.out.substr(0, run.out.find("\r\n") + 2), lines({{"WORD:", c.word_line}}))
        << c.word_line;
  }
  // The same value whichever 24-bit layout it is read in.
  const ProgramRun ieee24 = run_program("", RunOptions{.arguments = {"-d", "3DCCCD"}});
  // 7B4CCD is 3DCCCD with the exponent byte 7B moved in front of the sign bit; the 15 fraction
  // bits are the same.
  const ProgramRun pic24 = run_program("", RunOptions{.arguments = {"-dpic24", "7B4CCD"}});
  // The comparison starts at SIGN because the WORD lines name different words and layouts. If SIGN
  // were missing, substr would throw and the test would fail.
  EXPECT_EQ(ieee24.out.substr(ieee24.out.find(" SIGN:")),
            pic24.out.substr(pic24.out.find(" SIGN:")));
  // Exponent field 0 of a 24-bit word is a zero whatever its fraction.
  const ProgramRun zero = run_program("", RunOptions{.arguments = {"-d", "001234"}});
  // Here the fraction bits are 1234 hexadecimal, not zero, yet the class must be zero and not
  // subnormal as it would be for a single.
  EXPECT_NE(zero.out.find(lines({{"CLASS:", "zero"}})), std::string::npos);
  EXPECT_NE(zero.out.find(lines({{"EXACT:", "0"}})), std::string::npos);
}

// The explanation of each layout asked for, after the single's, with the
// C99 literals of the single and of Y.
TEST(Layouts, Explained) {
  const ProgramRun run = run_program("", RunOptions{.arguments = {"-x", "--layout=half", "0.1"}});
  // One search for the whole block, so these lines must follow each other in this order. The half
  // 2E66 lies about 2.44e-5 below 0.1 and halves near it are 2^-14, about 6.1e-5, apart, which
  // gives the -0.4 units. The small tail in HALF ERROR shows that the error is taken against Y,
  // the double nearest to 0.1, and not against the text.
  EXPECT_NE(run.out.find(lines({
                {"SINGLE C99:", "0x1.99999ap-4f"},
                {"Y C99:", "0x1.999999999999ap-4"},
                {"HALF EXACT:", "0.0999755859375"},
                {"HALF ERROR:", "-0.0000244140625000055511151231257827021181583404541015625"},
                {"HALF REL:", "-2.44141e-04"},
                {"HALF ULP:", "-0.40000000000009094947017729282379150390625"},
                {"HALF BELOW:", "2E65  0.09991455078125"},
                {"HALF ABOVE:", "2E67  0.10003662109375"},
                {"HALF BYTES:", "{ 0x66, 0x2E } (least significant first)"},
            })),
            std::string::npos);
  // The 24-bit PIC word keeps its exponent byte first even where the most significant byte order
  // is asked for.
  const ProgramRun pic24 = run_program(
      "", RunOptions{.arguments = {"-x", "--layout=pic24", "--byte-order=big", "123.45"}});
  EXPECT_NE(pic24.out.find(lines({{"P24 BYTES:", "{ 0x85, 0x76, 0xE6 } (exponent byte first)"}})),
            std::string::npos);
  // The largest 24-bit value is 7F7FFF, about 3.402772e38, and the next step would be 2^128, about
  // 3.402824e38. The number lies below the midpoint, so it rounds to 7F7FFF and has a word itself
  // but no neighbour above.
  const ProgramRun top =
      run_program("", RunOptions{.arguments = {"-x", "--layout=ieee24", "3.40278e38"}});
  EXPECT_NE(top.out.find(lines({{"I24 ABOVE:", "none: beyond the 24-bit range"}})),
            std::string::npos);
  // The smallest subnormal double, 2^-1074. It is too small for the dialogue's analysis, but the
  // explanation is still written.
  const ProgramRun tiny =
      run_program("", RunOptions{.arguments = {"-x", "-d", "--layout=double", "0000000000000001"}});
  // Subnormals are written with a leading 0 and the fixed exponent -1022: the last of the 13
  // hexadecimal digits is worth 2^-52, and 2^-52 times 2^-1022 is 2^-1074.
  EXPECT_NE(tiny.out.find(lines({{"Y C99:", "0x0.0000000000001p-1022"}})), std::string::npos);
  // Y is itself a double, so converting it to the double layout loses nothing.
  EXPECT_NE(tiny.out.find(lines({{"DBL ERROR:", "0"}})), std::string::npos);
}

// The BYTES line of every layout in both orders, for -0.1, whose words
// have a different byte in each place: single BDCCCCCD, PIC 7BCCCCCD,
// double BFB999999999999A, half AE66, bfloat16 BDCD, 24-bit BDCCCD and
// 7BCCCD. The PIC layouts keep their exponent byte first.
TEST(Layouts, BytesOfEveryLayoutInBothOrders) {
  // Y BYTES and DBL BYTES hold the same bytes, since Y is a double. Between the two orders the
  // rows for PIC and P24 stay the same and the others are reversed.
  const struct {
    const char* order;
    std::vector<std::pair<std::string, std::string>> bytes;
  } cases[] = {
      {"little",
       {{"IEEE BYTES:", "{ 0xCD, 0xCC, 0xCC, 0xBD } (least significant first)"},
        {"PIC BYTES:", "{ 0x7B, 0xCC, 0xCC, 0xCD } (exponent byte first)"},
        {"Y BYTES:",
         "{ 0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0xB9, 0xBF } (least significant first)"},
        {"HALF BYTES:", "{ 0x66, 0xAE } (least significant first)"},
        {"BF16 BYTES:", "{ 0xCD, 0xBD } (least significant first)"},
        {"DBL BYTES:",
         "{ 0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0xB9, 0xBF } (least significant first)"},
        {"I24 BYTES:", "{ 0xCD, 0xCC, 0xBD } (least significant first)"},
        {"P24 BYTES:", "{ 0x7B, 0xCC, 0xCD } (exponent byte first)"}}},
      {"big",
       {{"IEEE BYTES:", "{ 0xBD, 0xCC, 0xCC, 0xCD } (most significant first)"},
        {"PIC BYTES:", "{ 0x7B, 0xCC, 0xCC, 0xCD } (exponent byte first)"},
        {"Y BYTES:", "{ 0xBF, 0xB9, 0x99, 0x99, 0x99, 0x99, 0x99, 0x9A } (most significant first)"},
        {"HALF BYTES:", "{ 0xAE, 0x66 } (most significant first)"},
        {"BF16 BYTES:", "{ 0xBD, 0xCD } (most significant first)"},
        {"DBL BYTES:",
         "{ 0xBF, 0xB9, 0x99, 0x99, 0x99, 0x99, 0x99, 0x9A } (most significant first)"},
        {"I24 BYTES:", "{ 0xBD, 0xCC, 0xCD } (most significant first)"},
        {"P24 BYTES:", "{ 0x7B, 0xCC, 0xCD } (exponent byte first)"}}},
  };
  for (const auto& c : cases) {
    const ProgramRun run =
        run_program("", RunOptions{.arguments = {"-x", "--layout=all",
                                                 std::string("--byte-order=") + c.order, "-0.1"}});
    // Each line is searched for separately because other lines of the explanation stand between
    // them. The message names the order and the label, so a failure can be traced to its row.
    for (const auto& line : c.bytes) {
      EXPECT_NE(run.out.find(lines({line})), std::string::npos) << c.order << " " << line.first;
    }
  }
}

// The two notes, where they apply and only there.
TEST(Explain, Notes) {
  // 1.0000000596046447762 lies just above 1 + 2^-24, the midpoint between the singles 3F800000 and
  // 3F800001. As a double it becomes exactly that midpoint, and the tie then goes to the even
  // 3F800000, although 3F800001 is nearer to the text. 1.0000000596046447 becomes the same double,
  // but its text is below the midpoint, so 3F800000 is right and no note is due.
  const struct {
    const char* number;
    const char* note;  // null: no note
  } cases[] = {
      {"7.999999999999999",
       "E = 3 is one above the exponent of Y, 2: ln|Y| / ln 2 rounds up to 3, so f = |Y| / 2^E "
       "is below 1"},
      {"7.99999999999999", nullptr},
      {"0.00036393293703440577",
       "the single nearest to the text is 39BECE41: the word is Y rounded to single, and "
       "rounding twice moved its last bit"},
      {"1.0000000596046447762",
       "the single nearest to the text is 3F800001: the word is Y rounded to single, and "
       "rounding twice moved its last bit"},
      {"1.0000000596046447", nullptr},  // below halfway: both round down
  };
  for (const auto& c : cases) {
    const ProgramRun run = run_program("", RunOptions{.arguments = {"-x", c.number}});
    // A note is information and not a failure, so the status stays 0 with or without one.
    EXPECT_EQ(run.exit_status, 0) << c.number;
    const std::size_t at = run.out.find(" NOTE:");
    if (c.note == nullptr) {
      EXPECT_EQ(at, std::string::npos) << c.number << "\n" << run.out;
    } else {
      // Compares everything from the note to the end of the output, so the note has to be the last
      // line and the only one of its kind. If it were missing, substr would throw and the test
      // would fail.
      EXPECT_EQ(run.out.substr(at), lines({{"NOTE:", c.note}})) << c.number;
    }
  }
}

// A decoded word's explanation: the single is the word itself, so the
// error is zero; a NaN has no single to compare.
TEST(Explain, DecodedWords) {
  const ProgramRun one = run_program("", RunOptions{.arguments = {"-d", "-x", "3F800000"}});
  // The explanation comes after the output of --decode, which must stay exactly as it is without
  // -x.
  EXPECT_EQ(one.out.substr(0, kOneIeee.size()), kOneIeee);
  // Y is the decoded word's own value, here 1, so rounding it to single changes nothing and each
  // of the three errors is written as plain 0.
  EXPECT_NE(one.out.find(lines({{"ERROR:", "0"}, {"REL ERROR:", "0"}, {"ULP ERROR:", "0"}})),
            std::string::npos)
      << one.out;
  // The options are given in the other order here. 7FC00000 has exponent field 255 and the top
  // fraction bit set, which makes it a quiet NaN.
  const ProgramRun quiet = run_program("", RunOptions{.arguments = {"-x", "-d", "7FC00000"}});
  EXPECT_NE(quiet.out.find(lines({{"SINGLE:", "none: a NaN"}})), std::string::npos) << quiet.out;
  // This text is also part of "REL ERROR:" and "ULP ERROR:", so the one search rules out all three
  // lines.
  EXPECT_EQ(quiet.out.find(" ERROR:"), std::string::npos);
  // Having no single to explain is not a failure of the word.
  EXPECT_EQ(quiet.exit_status, 0);
}

}  // namespace
}  // namespace fpshow::testing
