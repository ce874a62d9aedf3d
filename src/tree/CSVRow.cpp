#include "tree/CSVRow.h"

void CSVRow::ReadNextRow(std::istream& stream)
{
  std::string line;
  std::getline(stream, line);
  // A list written on Windows keeps its carriage returns when read on other systems.
  if (!line.empty() && line.back() == '\r')
    line.pop_back();

  m_data.clear();
  std::string::size_type start = 0;
  for (;;)
  {
    const std::string::size_type comma = line.find(',', start);
    if (comma == std::string::npos)
    {
      m_data.push_back(line.substr(start));
      return;
    }
    m_data.push_back(line.substr(start, comma - start));
    start = comma + 1;
  }
}

std::istream& operator>>(std::istream& stream, CSVRow& row)
{
  row.ReadNextRow(stream);
  return stream;
}
