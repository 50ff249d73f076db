#pragma once
// The images, table 7: the descriptor of picture n at entry n - 1, after its entry word. The
// pictures' TIFF bytes lie elsewhere in the file, where the descriptors point; a picture
// written by a save counts as stored once the flush that ends the save has succeeded.

#include "chart/file/chartdocheader.h"

class ImageRefList;
class ImageReference;

bool NewImageTable(ChartDocHeader& header, int count);
// Sets the image table's capacity (made when absent).
bool SetImageCount(ChartDocHeader& header, int count);
// Nothing for a null list or one without pictures; otherwise makes or grows the table to the
// picture count and writes the descriptor of every modified picture, clearing the flag.
bool WriteImages(ChartDocHeader& header, ImageRefList* images);
// Where the descriptor went (Failed when it did not reach the file).
ChartDocHeader::Placement PlaceImageEntry(ChartDocHeader& header, ImageReference& image, int index);
// The descriptor in place when its room holds it, else appended. Returns whether appended.
bool WriteImageEntry(ChartDocHeader& header, ImageReference& image, int index);
// The picture's TIFF bytes at the end of the file; pending for this save.
bool AppendImageData(ChartDocHeader& header, ImageReference& image);
// A new picture in the list for every stored entry, its descriptor read into it; true when
// the list holds pictures.
bool ReadImages(ChartDocHeader& header, ImageRefList& images);
