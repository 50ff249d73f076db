#pragma once
// The registration of every input format with the reader registry, called once at start-up
// (and by tools and tests that want the real formats). Its order is the order in which the
// registry tries the readers, and the order of the Import dialog's filter.

class ReaderRegistry;

void RegisterReaders(ReaderRegistry& registry);
// The same for the process-wide registry.
void RegisterReaders();
