// Reading a UANodeSet file into an address space: a SAX parse whose records a builder turns
// into nodes, undone when the file is refused.
#include "nodesetio/XmlNodesetIO_t.h"

#include "nodesetio/ImportError.h"
#include "nodesetio/NodesetBuilder.h"
#include "nodesetio/NodesetSaxHandler.h"
#include "xml/SafeXml.h"

#include "uasdk/IServerCore_t.h"
#include "uasdk/StatusCode.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace uasdk {

IntrusivePtr_t<IXmlNodesetIO_t> IServerCore_t::CreateXmlNodesetIO(bool, Status_t& result)
{
  result = OpcUa_Good;
  return IntrusivePtr_t<IXmlNodesetIO_t>(new XmlNodesetIO_t());
}

Status_t XmlNodesetIO_t::Fail(Status_t status, const std::string& message)
{
  m_lastError = message;
  if (m_log)
  {
    m_log(message);
  }
  else
  {
    std::fprintf(stderr, "%s\n", message.c_str());
  }
  return status;
}

Status_t XmlNodesetIO_t::Import(const StdFile_t& file, IAddressSpace_t& space)
{
  m_lastError.clear();
  m_warnings.clear();
  m_dataTypeElements = 0;
  m_metBaseNodes = false;
  nodesetimport::NodesetBuilder builder(space);
  nodesetimport::NodesetSaxHandler handler(builder);
  // What the parse met, also when it stopped early.
  struct Tally
  {
    const nodesetimport::NodesetSaxHandler& handler;
    XmlNodesetIO_t& io;
    ~Tally()
    {
      io.m_dataTypeElements = handler.DataTypeElements();
      io.m_metBaseNodes = handler.MetBaseNodes();
    }
  } tally{handler, *this};
  try
  {
    if (file.Path().empty())
    {
      throw nodesetimport::ImportError(OpcUa_BadInvalidArgument, "no file given", 0);
    }
    std::error_code sizeError;
    const uintmax_t bytes = std::filesystem::file_size(file.Path(), sizeError);
    if (!sizeError)
    {
      builder.ExpectFileSize(bytes);
    }
    // A parser is costly to make: each thread keeps the one of its last successful import.
    // An import that fails drops its parser; an import within an import makes its own.
    static thread_local std::unique_ptr<orvaxml::SafeSaxParser> spare;
    std::unique_ptr<orvaxml::SafeSaxParser> parser =
      spare ? std::move(spare) : std::make_unique<orvaxml::SafeSaxParser>();
    parser->ParseFile(file.Path(), handler);
    spare = std::move(parser);
    builder.Finish();
  }
  catch (const nodesetimport::ImportError& e)
  {
    builder.Undo();
    return Fail(e.status,
                file.Path() + ":" + std::to_string(e.line) + ":" + std::to_string(e.column) + ": " + e.what());
  }
  catch (const orvaxml::XmlError& e)
  {
    builder.Undo();
    return Fail(OpcUa_BadDecodingError,
                file.Path() + ":" + std::to_string(e.Line()) + ":" + std::to_string(e.Column()) + ": " + e.what());
  }
  catch (const std::exception& e)
  {
    builder.Undo();
    return Fail(OpcUa_BadUnexpectedError, file.Path() + ": " + e.what());
  }
  // The file is in; a check that cannot finish only costs its warnings.
  try
  {
    builder.Check();
  }
  catch (const std::exception& e)
  {
    builder.Warn(0, 0, std::string("the checks of the file stopped: ") + e.what());
  }
  for (const nodesetimport::NodesetBuilder::Warning& w : builder.Warnings())
  {
    m_warnings.push_back(w.line
                           ? file.Path() + ":" + std::to_string(w.line) + ":" + std::to_string(w.column) + ": " + w.text
                           : file.Path() + ": " + w.text);
  }
  return OpcUa_Good;
}

} // namespace uasdk
