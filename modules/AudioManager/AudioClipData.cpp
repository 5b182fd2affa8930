/*
 * Turns the JSON array of an audio table into rows and back, judging each row by itself. ReadRow
 * tries one row through a RowContext, which holds that row's failure back from the document, and
 * answers with a reason or an empty string. The vector codec keeps the row when the reason is
 * empty and otherwise logs the reason and moves on.
 */
#include "modules/AudioManager/AudioClipData.h"

#include <string_view>

#include "engine/log/Excerpt.h"
#include "engine/log/Log.h"

namespace {

using engine::Excerpt;
using engine::Shorten;

// Reads one row on behalf of the table's document, keeping a failure to the row.
class RowContext : public engine::ReadContext {
 public:
  explicit RowContext(engine::ReadContext& document) : document_(document) {}
  void Fail(std::string_view reason) override {
    // The first reason stays, as later failures in a row often follow from it.
    if (reason_.empty()) reason_ = std::string(reason);
  }
  bool Failed() const override { return !reason_.empty(); }
  void DeferObjectReference(const nlohmann::json& value, std::function<bool(engine::GameObject*)> assign) override {
    document_.DeferObjectReference(value, std::move(assign));
  }
  const std::string& DocumentPath() const override { return document_.DocumentPath(); }
  void PushPlace(std::string_view segment) override { document_.PushPlace(segment); }
  void PopPlace() override { document_.PopPlace(); }
  const std::string& reason() const { return reason_; }

 private:
  engine::ReadContext& document_;
  std::string reason_;
};

// Why the row cannot be used, or empty when it can.
std::string ReadRow(const nlohmann::json& j, Ossel::AudioClipData& row, engine::ReadContext& document) {
  // A row that is no object gets the end iterator, so the clip checks are skipped and the field
  // codec judges the row.
  const auto clip = j.is_object() ? j.find("AudioClip") : j.end();
  if (clip != j.end() && clip->is_string() && !engine::AudioClip::Exists(clip->get<std::string>())) {
    return "no clip " + Excerpt(clip->get<std::string>()) + " below the assets";
  }
  RowContext context(document);
  if (!engine::FieldCodec<Ossel::AudioClipData>::Read(j, row, context) || context.Failed()) {
    return Shorten(context.reason(), 120);
  }
  // A missing or null clip passes and leaves a row with an id and no clip; a clip that was named
  // must have produced one.
  if (clip != j.end() && !clip->is_null() && row.AudioClip == nullptr) return "its clip did not load";
  return {};
}

}  // namespace

// False is returned just for a value that is no array; an array whose rows all fail still gives
// true and an empty table.
bool engine::FieldCodec<std::vector<Ossel::AudioClipData>>::Read(const nlohmann::json& j,
                                                                std::vector<Ossel::AudioClipData>& out,
                                                                ReadContext& c) {
  if (!j.is_array()) return detail::WrongType(c, "an array of audio rows", j);
  out.clear();
  for (size_t i = 0; i < j.size(); ++i) {
    PlaceScope place(c, std::to_string(i));
    Ossel::AudioClipData row;
    const std::string problem = ReadRow(j[i], row, c);
    if (problem.empty()) {
      out.push_back(std::move(row));
      continue;
    }
    // The id serves the warning alone, so a row without a text id is named by its index.
    const nlohmann::json* id = j[i].is_object() && j[i].contains("AudioId") ? &j[i]["AudioId"] : nullptr;
    const std::string name = id != nullptr && id->is_string() ? " " + Excerpt(id->get<std::string>()) : "";
    Log::Warning("[AudioManager] " + c.DocumentPath() + ": row " + std::to_string(i) + name + " is left out: " + problem);
  }
  return true;
}

nlohmann::json engine::FieldCodec<std::vector<Ossel::AudioClipData>>::Write(const std::vector<Ossel::AudioClipData>& rows) {
  nlohmann::json a = nlohmann::json::array();
  for (const Ossel::AudioClipData& row : rows) a.push_back(WriteFields(row));
  return a;
}
