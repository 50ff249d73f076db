#pragma once
// Registration of the stored classes of database definitions: tag tables, record layouts
// and database definitions.

// Registers them with StreamableRegistry; called once at start-up (a repeated call changes
// nothing, as the first registration of a name wins).
void RegisterDefinitionStreamables();
