// What every service record shares; each endpoint module declares the records it reads and
// sends. A record may carry more fields than named, identifiers arrive as `_id` or `id`, and the
// service's spelling (camelCase or snake_case) is kept as it comes.
export interface ServiceRecord {
  _id?: string;
  id?: string;
  [field: string]: unknown;
}
