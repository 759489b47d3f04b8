#include "console/write_record.hpp"

#include <cstring>
#include <span>

#include "console/hex_field.hpp"
#include "console/integer_field.hpp"
#include "console/output_in_progress.hpp"
#include "console/record_buffer.hpp"
#include "failure/failure_code.hpp"
#include "failure/report_failure.hpp"

namespace fpshow {
namespace {

class Composer {
 public:
  Composer(RecordBuffer& record, const OutputValue* values, std::size_t count) noexcept
      : record_(record), values_(values), count_(count) {}

  // Runs the items into the record; false when the values ran out at a field.
  bool run(std::span<const LayoutItem> items) {
    for (const LayoutItem& item : items) {
      switch (item.kind) {
        case LayoutItem::Kind::kLiteral: {
          char* columns = record_.claim(item.text.size());
          std::memcpy(columns, item.text.data(), item.text.size());
          record_.commit(item.text.size());
          break;
        }
        case LayoutItem::Kind::kColumnSkip:
          record_.skip(item.size);
          break;
        case LayoutItem::Kind::kIntegerField:
        case LayoutItem::Kind::kHexField:
          for (std::uint16_t k = 0; k < item.count; ++k) {
            if (next_ == count_) return false;
            field(item, values_[next_]);
          }
          break;
        case LayoutItem::Kind::kGroup:
          for (std::uint16_t pass = 0; pass < item.count; ++pass) {
            if (!run(item.group())) return false;
          }
          break;
        case LayoutItem::Kind::kStayOnLine:
          record_.stay_on_line();
          break;
      }
    }
    return true;
  }

  bool values_left() const noexcept { return next_ < count_; }

  // Whether a field has taken a value since the start or the last reversion.
  bool took_value() const noexcept { return took_value_; }
  void revert() noexcept { took_value_ = false; }

 private:
  void field(const LayoutItem& item, const OutputValue& value) {
    char* columns = record_.claim(item.size);
    if (item.kind == LayoutItem::Kind::kIntegerField) {
      if (value.kind != OutputValue::Kind::kInteger4) report_failure(failures::kRealInIntegerField);
      edit_integer_field(value.as_integer(), item.size, item.min_digits, columns);
    } else {
      edit_hex_field(value.bytes, item.size, columns);
    }
    record_.commit(item.size);
    ++next_;
    took_value_ = true;
  }

  RecordBuffer& record_;
  const OutputValue* values_;
  std::size_t count_;
  std::size_t next_ = 0;
  bool took_value_ = false;
};

}  // namespace

void write_record(const RecordLayout& layout, const OutputValue* values, std::size_t count) {
  const OutputInProgress in_progress;
  RecordBuffer& record = record_buffer();
  Composer composer(record, values, count);
  std::span<const LayoutItem> items = layout.items();
  for (;;) {
    record.begin();
    const bool completed = composer.run(items);
    if (completed && composer.values_left()) {
      if (!composer.took_value()) report_failure(failures::kLayoutWithoutField);
      record.write_out();
      composer.revert();
      items = layout.items().subspan(layout.reversion_point());
      continue;
    }
    // The values ran out, at a field or with the layout.
    record.write_out();
    return;
  }
}

}  // namespace fpshow
