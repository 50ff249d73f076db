#pragma once
// The XML recognisers, one module per vendor's document type: PatBase families, Delphion
// patents, Questel-Orbit documents, IDdb and Thomson Pharma drugs and patents, GenomeQuest
// sequence results. RegisterRecognizers enters each under the root element of its documents.

class RecognizerRegistry;

void RegisterRecognizers(RecognizerRegistry& registry);
// The same for the process-wide registry, once: a second call changes nothing.
void RegisterRecognizers();
