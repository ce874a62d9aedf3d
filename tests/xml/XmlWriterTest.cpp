// The writer's output reads back as what was written, and a failed write leaves the old file.
#include <gtest/gtest.h>

#include "support/TestFiles.h"
#include "xml/XmlRecordReader.h"
#include "xml/XmlWriter.h"

#include <sys/stat.h>
#include <unistd.h>

using orvaxml::XmlNode;
using orvaxml::XmlWriter;
using testfiles::ReadFile;

TEST(XmlWriter, OutputReadsBackAsWritten)
{
  XmlWriter w;
  w.StartElement("UANodeSet");
  w.Attribute("xmlns", "urn:ns");
  w.StartElement("UAVariable");
  w.Attribute("BrowseName", "1:a\"<b>&\n");
  w.TextElement("DisplayName", "x < y & z");
  w.TextElement("Description", "");
  w.Raw("<Extensions><Ext xmlns=\"urn:e\">keep</Ext></Extensions>");
  w.EndElement();
  w.EndElement();

  std::vector<std::unique_ptr<XmlNode>> records;
  orvaxml::XmlRecordReader reader;
  reader.onRecord = [&](std::unique_ptr<XmlNode> r) { records.push_back(std::move(r)); };
  reader.ReadText(w.Str());
  ASSERT_EQ(1u, records.size());
  EXPECT_EQ("1:a\"<b>&\n", *records[0]->Attribute("BrowseName"));
  EXPECT_EQ("x < y & z", records[0]->Child("DisplayName")->text);
  EXPECT_EQ("", records[0]->Child("Description")->text);
  EXPECT_EQ("keep", records[0]->Child("Extensions")->Child("Ext")->text);
  EXPECT_EQ("urn:ns", records[0]->Uri());
  EXPECT_NE(std::string::npos, w.Str().find("\n  <UAVariable"));
}

TEST(XmlWriter, AtomicWriteReplacesOnlyWhenComplete)
{
  const std::string dir = testfiles::NewScratchFolder("atomic");
  const std::string path = dir + "/model.xml";
  std::string error;

  ASSERT_TRUE(orvaxml::WriteFileAtomically(path, "first", error)) << error;
  ASSERT_TRUE(orvaxml::WriteFileAtomically(path, "second", error)) << error;
  EXPECT_EQ("second", ReadFile(path));

  // A folder that cannot be written: the write fails, says so, and the file stays.
  if (geteuid() != 0)
  {
    chmod(dir.c_str(), 0500);
    EXPECT_FALSE(orvaxml::WriteFileAtomically(path, "third", error));
    EXPECT_FALSE(error.empty());
    chmod(dir.c_str(), 0700);
    EXPECT_EQ("second", ReadFile(path));
  }
  // A target that is a folder cannot be replaced by a file.
  ASSERT_EQ(0, mkdir((dir + "/sub").c_str(), 0700));
  EXPECT_FALSE(orvaxml::WriteFileAtomically(dir + "/sub", "x", error));
  EXPECT_FALSE(orvaxml::WriteFileAtomically(dir + "/missing/model.xml", "x", error));
}
