#pragma once
// The records subsystem's registration of its stored classes with the stream registry: dates,
// records (TagDoc, TagItem and their values) and database definitions. Called once at
// start-up, before any chart file is read; a repeated call changes nothing, as the first
// registration of a name wins.

void RegisterRecordStreamables();
