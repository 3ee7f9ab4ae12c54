/*
 * Two lookups by direct key, each in its own table; a numeric text such as "12" finds nothing. The
 * returned pointer leads into the shared table.
 */
#include "game/data/reader/story_reader.h"

#include "game/data/reader/reader_support.h"

namespace StoryReader {

const engine::Value* GetFBStory(const engine::Value& stageId) {
    return table::LookupDirect(table::ReaderTable("story_talk_config"), stageId);
}

const engine::Value* GetStory(const engine::Value& lineId) {
    return table::LookupDirect(table::ReaderTable("story_config"), lineId);
}

}  // namespace StoryReader
