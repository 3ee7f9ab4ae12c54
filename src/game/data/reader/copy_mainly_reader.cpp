/*
 * Looks main-story stages up, builds their display names and indexes them by part, chapter and
 * section. Publishing creates the reader with an empty index; the registry's Init later fills it
 * through InitCopyMainly. Get and GetFuBenNameById read the table directly, so they work before
 * that step.
 */
#include "game/data/reader/copy_mainly_reader.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "game/data/reader/language_reader.h"
#include "game/data/reader/reader_support.h"

CopyMainlyReader* gCopyMainly = nullptr;

namespace {

// Indexed by part number minus one, so part 1 is the first entry; the size of the array is also
// the upper limit GetFuBenNameById checks.
constexpr std::array<std::string_view, 10> kPartNumerals = {"一", "二", "三", "四", "五",
                                                            "六", "七", "八", "九", "十"};
// Marks "all cleared" only together with chapter 1; other chapters of this part get an ordinary
// name.
constexpr std::int64_t kClearedPart = 6;

std::optional<std::string> TitleOf(const engine::Value& row, std::string_view column) {
    const engine::Value* v = engine::Find(row, column);
    if (table::IsNone(v)) return std::nullopt;
    return table::AsText(*v);
}

// Coordinates that are not numbers become 0; a missing or too short location leaves the position
// at its default.
ImageConf ImageOf(const engine::Value& row) {
    ImageConf img;
    img.image = engine::GetString(row, "sceneId", "");
    if (const engine::Value* loc = engine::Find(row, "imageLocation"); loc && loc->is_array() && loc->size() >= 2) {
        img.pos.x = static_cast<float>(engine::AsNumber((*loc)[0]).value_or(0));
        img.pos.y = static_cast<float>(engine::AsNumber((*loc)[1]).value_or(0));
    }
    return img;
}

}  // namespace

// A row with piece 3, chapter 8, section 2 lands in mainlyConfig[3].chapter[8].copyIds[2].
// Indexing the maps creates missing parts and chapters, so titled and untitled rows may come in
// any order. A later row for the same section replaces the earlier one, and running this again
// rewrites entries without clearing the map.
void CopyMainlyReader::InitMainlyConfig() {
    for (const auto& [key, row] : config->GetRows()) {
        std::int64_t piece = engine::GetInt(row, "piece", 0);
        std::int64_t chapterNo = engine::GetInt(row, "chapter", 0);
        Part& part = mainlyConfig[piece];
        Chapter& chapter = part.chapter[chapterNo];
        if (auto title = TitleOf(row, "pieceTitle")) {
            part.id = piece;
            part.title = *title;
            part.intro = TitleOf(row, "pieceIntroduction").value_or("");
        }
        if (auto title = TitleOf(row, "chapterTitle")) {
            chapter.id = chapterNo;
            chapter.title = *title;
        }
        std::int64_t section = engine::GetInt(row, "section", 0);
        // The row's own key stands in when the `fuBenId` column is missing.
        chapter.copyIds[section] = engine::GetInt(row, "fuBenId", key);
        chapter.imageConfs[section] = ImageOf(row);
    }
}

const engine::Value* CopyMainlyReader::Get(const engine::Value& copyId) const {
    return table::AssertFound(
        table::LookupDirect(*config, copyId),
        fmt::format("config is nil in [CopyMainlyReader:Get] function, copyId = {}", table::MessageKey(copyId)));
}

// Converts the key first, because Get takes it as given and would not find a numeric text. For
// piece 3, chapter 3, section 8 the numeral is kPartNumerals[2], giving "第三篇3-8".
std::optional<std::string> CopyMainlyReader::GetFuBenNameById(const engine::Value& copyId) const {
    std::optional<std::int64_t> id = table::ConvertedKey(copyId);
    const engine::Value* row = Get(id ? engine::Value(*id) : engine::Value());
    if (!row) return std::nullopt;
    std::int64_t piece = engine::GetInt(*row, "piece", 0);
    std::int64_t chapter = engine::GetInt(*row, "chapter", 0);
    if (piece == kClearedPart && chapter == 1) return LanguageReader::GetString("已全部通关");
    std::string numeral;
    // The range check protects the array index; a part outside 1 to 10 keeps an empty numeral.
    if (piece >= 1 && piece <= static_cast<std::int64_t>(kPartNumerals.size()))
        numeral = LanguageReader::GetString(kPartNumerals[piece - 1]);
    return fmt::format("{}{}{}{}-{}", LanguageReader::GetString("第"), numeral, LanguageReader::GetString("篇"),
                       chapter, engine::GetInt(*row, "section", 0));
}

namespace table {

ReaderHandle PublishCopyMainly(ConfigReader& registry) {
    return Publish(gCopyMainly, std::make_unique<CopyMainlyReader>(registry.GetTable("fuben_main")));
}

void InitCopyMainly() {
    // The global is still null when `fuben_main` failed to load.
    if (gCopyMainly) gCopyMainly->Init();
}

}  // namespace table
