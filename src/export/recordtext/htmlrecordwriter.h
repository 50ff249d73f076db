#pragma once
// The HTML form of record text: one analysed record as a definition list, for the records
// part of the HTML export. It follows the same layout walk as the RTF form; every text from
// the record or its definition is HTML-encoded.

#include "export/recordtext/recordlayoutwalk.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

class ImageRefList;
class TagItemClassList;
class TagItemText;
class TextTable;

class HtmlRecordWriter : public RecordLayoutWalk {
public:
    // images: the chart's pictures, or null. pictureNumber names the record's picture files
    // ("imr%05d.jpg"; the record's running number). Pictures are written only when a folder
    // is given; pictureReference is that folder as the IMG tags name it.
    HtmlRecordWriter(ImageRefList* images, int pictureNumber,
                     std::optional<std::filesystem::path> pictureFolder,
                     std::string pictureReference);

    // "<DL>", the record's fields by the layout of that index, "</DL>" and the copyright line;
    // the record is listed field by field when the database has no such layout.
    void WriteRecord(std::ostream& out, const TagDoc& record, DBInformation& database,
                     int layoutIndex);

    // The picture files written so far, in order.
    const std::vector<std::filesystem::path>& PictureFiles() const { return pictureFiles_; }

private:
    void Text(std::string_view text);
    void NotationText(std::string_view text);
    void OpenSize(int relativeSize);
    void CloseSize(int relativeSize);
    void WriteLabel(const RecordDescItem& item, const TagEntry& entry);
    void WriteStringValue(const RecordDescItem& item, const TagEntry& entry,
                          std::string_view value);
    void WriteSubTable(const TagEntry& entry, std::string_view value);
    void WriteParagraphs(const RecordDescItem& item, const TagEntry& entry,
                         const TagItemText& text);
    void WriteTextTable(const TextTable& table);
    void WritePairs(const RecordDescItem& item, const TagEntry& entry,
                    const TagItemClassList& pairs);
    void EndValue(const RecordDescItem& item);
    void ListRecord(const TagDoc& record, DBInformation& database);
    void WriteCopyright(const TagDoc& record, const DBInformation& database);
    std::string NextPictureName();

    // RecordLayoutWalk
    void WriteBreak() override;
    void WriteRule() override;
    void WriteMessage(const RecordDescItem& item) override;
    void WriteParagraphHeader(const RecordDescItem& item, bool inner) override;
    void CloseParagraph(bool inner) override;
    void WriteField(const RecordDescItem& item, const TagEntry& entry,
                    const TagItem& value) override;
    void WriteImage(const RecordDescItem& item, const TagDoc& record,
                    DBInformation& database) override;
    void ReportNestingError() override;

    std::ostream* out_ = nullptr;
    ImageRefList* images_;
    int pictureNumber_;
    int picturesOfRecord_ = 0;
    std::optional<std::filesystem::path> pictureFolder_;
    std::string pictureReference_;
    std::vector<std::filesystem::path> pictureFiles_;
    bool definitionOpen_ = false;
    bool outerHeaderWritten_ = false;
};
