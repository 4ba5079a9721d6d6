/*
 * Tests writing a flat list of named texts as an XML record and reading it back. Written text is
 * compared character by character, and fields are compared in order. The small record and the
 * small field list describe the same data and serve both directions, so they must change together.
 * A read also takes the root name it expects, and reports either an error without fields or a
 * success, which may be a null record.
 */
#include <gtest/gtest.h>

#include "platform/xmlrecord/XmlRecord.h"

namespace platform::xmlrecord {
namespace {

// The declaration names utf-16 although the text is held in 8-bit chars, and reading must accept
// that. In element text the writer escapes the ampersand and angle brackets but leaves quotes
// alone, and an empty value becomes a self-closing element.
constexpr std::string_view kSmallRecord =
    "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n"
    "<PlayerData xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
    "  <coins>1500</coins>\n"
    "  <name>Ann &amp; &lt;Bob&gt; \"Q\"</name>\n"
    "  <note />\n"
    "  <volume>0.06</volume>\n"
    "</PlayerData>";

const std::vector<Field> kSmallFields{
    {"coins", "1500"}, {"name", "Ann & <Bob> \"Q\""}, {"note", ""}, {"volume", "0.06"}};

TEST(XmlRecord, WritesTheSerializerFormExactly) {
  EXPECT_EQ(Write("PlayerData", kSmallFields), kSmallRecord);
  // Without fields the root itself closes at once, with no line break inside it.
  EXPECT_EQ(Write("PlayerData", {}),
            "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n"
            "<PlayerData xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
            "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" />");
}

TEST(XmlRecord, ReadsFieldsInDocumentOrder) {
  const ReadResult result = Read(kSmallRecord, "PlayerData");
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_FALSE(result.nullRoot);
  EXPECT_EQ(result.fields, kSmallFields);
}

TEST(XmlRecord, ReadsRecordsWrittenElsewhere) {
  // Other namespace order, Windows line ends, a BOM, a comment, CDATA, an element the game does not
  // know and one it expects left out: the reader reports what is there and nothing else.
  const std::string_view written =
      "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-16\"?>\r\n"
      "<PlayerData xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\r\n"
      "  <!-- saved by an older build -->\r\n"
      "  <coins>7</coins>\r\n"
      "  <futureField>x</futureField>\r\n"
      "  <name><![CDATA[a<b]]></name>\r\n"
      "  <tag>   </tag>\r\n"
      "</PlayerData>";
  // Indentation between elements yields no field, yet the three spaces inside tag are its value
  // and must be kept.
  const ReadResult result = Read(written, "PlayerData");
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.fields, (std::vector<Field>{{"coins", "7"}, {"futureField", "x"}, {"name", "a<b"}, {"tag", "   "}}));
}

TEST(XmlRecord, TextsSurviveTheRoundTrip) {
  // XML parsers turn a bare carriage return into a line feed, and XML 1.0 does not allow control
  // characters such as 0x01, so plain copying would not bring these texts back. The text "&amp;"
  // must return as five characters, not as a single ampersand.
  const std::vector<Field> fields{{"crlf", "line\r\nnext\rend"},
                                  {"controls", std::string{"\x01\x1f\tz", 4}},
                                  {"unicode", "Zoë 😀"},
                                  {"spaces", "  padded  "},
                                  {"markup", "]]> &amp; <x/>"}};
  const ReadResult result = Read(Write("R", fields), "R");
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.fields, fields);
}

TEST(XmlRecord, NilRootIsANullRecord) {
  // What counts is the namespace bound to the prefix, not its spelling, so both xsi and i work,
  // and both "true" and "1" mean nil.
  for (const std::string_view nil :
       {R"(<PlayerData xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:nil="true" />)",
        R"(<PlayerData xmlns:i="http://www.w3.org/2001/XMLSchema-instance" i:nil="1"></PlayerData>)"}) {
    const ReadResult result = Read(nil, "PlayerData");
    EXPECT_TRUE(result.ok) << nil;
    EXPECT_TRUE(result.nullRoot) << nil;
    EXPECT_TRUE(result.fields.empty());
  }
  EXPECT_FALSE(Read(R"(<PlayerData xsi:nil="true" />)", "PlayerData").nullRoot) << "prefix not bound";
}

TEST(XmlRecord, ReportsMalformedTextAndForeignRoots) {
  struct Case {
    std::string_view xml;
    std::string_view errorMentions;
  };
  for (const Case c :
       {Case{"", "no root element"}, Case{"<?xml version=\"1.0\"?>\n<!-- only a comment -->", "no root element"},
        Case{"<PlayerData>\n  <coins>1</coin>\n</PlayerData>", "line 2"},
        Case{"<PlayerData><coins>1</coins>", "mismatch"}, Case{"<Settings />", "<Settings>"},
        Case{"<PlayerData /><PlayerData />", "second top-level element"},
        Case{"<PlayerData />trailing", "outside the root"}, Case{"not xml at all", "outside the root"}}) {
    const ReadResult result = Read(c.xml, "PlayerData");
    EXPECT_FALSE(result.ok) << c.xml;
    EXPECT_NE(result.error.find(c.errorMentions), std::string::npos) << c.xml << " -> " << result.error;
    EXPECT_TRUE(result.fields.empty());
  }
}

}  // namespace
}  // namespace platform::xmlrecord
