/*
 * Finds a file by walking the table; the first exact match wins.
 */
#include "platform/embeddedresources.h"

std::string_view EmbeddedResource(std::string_view name)
{
    for (const EmbeddedFile* f = gxEmbeddedFiles; f->name; ++f)
        if (name == f->name)
            return {reinterpret_cast<const char*>(f->data), f->size};
    return {};
}
