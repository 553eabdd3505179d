// The schema scripts are attached to this library as resources; this file gives it a body.
namespace tarvo_schema_anchor {
int present = 1;
}
