/*
 * Builds a document's text in m_out, which starts with the XML declaration. A start tag stays open
 * (no '>') until content or a child follows, so an empty element ends as "/>". m_open holds the
 * names of the open elements and sets the indentation at two spaces per level. m_hasChildren and
 * m_hasText describe only the innermost open element and decide whether its end tag goes on a new
 * line. WriteFileAtomically puts a finished text on disk through a temporary file and a rename.
 */
#include "xml/XmlWriter.h"

#include "xml/XmlNode.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvaxml {

XmlWriter::XmlWriter() { m_out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"; }

void XmlWriter::CloseStartTag()
{
  if (m_startTagOpen)
  {
    m_out += '>';
    m_startTagOpen = false;
  }
}

void XmlWriter::Indent()
{
  m_out += '\n';
  // Uses two spaces per open element. For example, a child started inside <a><b> begins a new line
  // after four spaces.
  m_out.append(2 * m_open.size(), ' ');
}

void XmlWriter::StartElement(const std::string& qname)
{
  CloseStartTag();
  if (!m_open.empty())
    Indent();
  m_out += '<';
  m_out += qname;
  m_open.push_back(qname);
  m_startTagOpen = true;
  // The flags now describe the new element. EndElement sets them again for the parent.
  m_hasChildren = false;
  m_hasText = false;
}

// Must follow StartElement while the start tag is still open; m_startTagOpen is not checked here.
void XmlWriter::Attribute(const std::string& qname, const std::string& value)
{
  m_out += ' ';
  m_out += qname;
  m_out += "=\"";
  AppendEscaped(m_out, value, true);
  m_out += '"';
}

void XmlWriter::Text(const std::string& text)
{
  CloseStartTag();
  AppendEscaped(m_out, text, false);
  m_hasText = true;
}

void XmlWriter::Raw(const std::string& xml)
{
  CloseStartTag();
  // A raw fragment starts on its own line at the current depth and counts as a child, so the end
  // tag is indented as well.
  Indent();
  m_out += xml;
  m_hasChildren = true;
}

void XmlWriter::RawInline(const std::string& xml)
{
  CloseStartTag();
  m_out += xml;
  m_hasText = true;
}

void XmlWriter::EndElement()
{
  const std::string qname = m_open.back();
  m_open.pop_back();
  // The start tag is still open only when nothing was written inside, so "<x" becomes "<x/>".
  if (m_startTagOpen && !m_hasText)
  {
    m_out += "/>";
    m_startTagOpen = false;
  }
  else
  {
    CloseStartTag();
    // When the element has text, its end tag follows the text directly, as in <n>v</n>, so no
    // layout is added to the content.
    if (m_hasChildren && !m_hasText)
      Indent();
    m_out += "</";
    m_out += qname;
    m_out += '>';
  }
  // Once the element has ended, the flags describe the parent, which now holds an element.
  m_hasChildren = true; // the parent now holds an element
  m_hasText = false;
  // The end of the outermost element finishes the document with a newline.
  if (m_open.empty())
    m_out += '\n';
}

void XmlWriter::TextElement(const std::string& qname, const std::string& text)
{
  StartElement(qname);
  if (!text.empty())
    Text(text);
  EndElement();
}

bool WriteFileAtomically(const std::string& path, const std::string& content, std::string& error)
{
  const size_t slash = path.find_last_of('/');
  // The temporary file goes in the target's own folder, so the rename does not cross file systems.
  // A path such as "/f" uses "/", and a bare name uses ".".
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
  std::string tmp = folder + "/.orva_tmp_XXXXXX";
  std::vector<char> name(tmp.begin(), tmp.end());
  name.push_back('\0');
  // mkstemp creates the file exclusively and fills in the XXXXXX in the buffer. The resulting name
  // is read back below.
  const int fd = mkstemp(name.data());
  if (fd < 0)
  {
    error = "cannot create a file in " + folder + ": " + std::strerror(errno);
    return false;
  }
  tmp = name.data();
  size_t written = 0;
  while (written < content.size())
  {
    // Loops because write may store fewer bytes than asked, and a call interrupted by a signal is
    // retried.
    const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
    if (n < 0)
    {
      if (errno == EINTR)
        continue;
      error = "cannot write " + tmp + ": " + std::strerror(errno);
      ::close(fd);
      std::remove(tmp.c_str());
      return false;
    }
    written += static_cast<size_t>(n);
  }
  // The fsync makes the new content reach the disk before it takes the path's place. A failing
  // close is reported as well.
  if (::fsync(fd) != 0 || ::close(fd) != 0)
  {
    error = "cannot write " + tmp + ": " + std::strerror(errno);
    std::remove(tmp.c_str());
    return false;
  }
  // The new file keeps the mode of the one it replaces.
  struct stat old
  {};
  ::chmod(tmp.c_str(), ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);
  // rename replaces the old file in one step. On failure the temporary file is removed and the old
  // file is left as it was.
  if (std::rename(tmp.c_str(), path.c_str()) != 0)
  {
    error = "cannot replace " + path + ": " + std::strerror(errno);
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

} // namespace orvaxml
