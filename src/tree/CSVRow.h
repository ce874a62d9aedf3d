// One line of a comma-separated list file (the nodeset list, the generator list): the pieces
// between the commas, without quoting, escaping or trimming.
#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

class CSVRow
{
public:
  virtual ~CSVRow() = default;

  // Replaces the fields with those of the next line (LF or CRLF line ends). At the end of the
  // stream the row holds one empty field and the stream reports failure.
  void ReadNextRow(std::istream& stream);

  std::size_t Size() const { return m_data.size(); }
  // The field at the index; the index must be below Size().
  const std::string& operator[](unsigned index) const { return m_data[index]; }

private:
  std::vector<std::string> m_data;
};

std::istream& operator>>(std::istream& stream, CSVRow& row);
