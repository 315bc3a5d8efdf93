// Finds album photos by a free description ("bride with her mother"), matching the words the
// photo analysis attached to them, with stems and synonyms so "mum dancing" finds "mother dances".
import type { LayoutPhoto } from "./photo_measures";

const STOP_WORDS = new Set(
  (
    "a an the of and or with in on at to for by from is are photo photos picture pictures pic " +
    "pics shot shots image images some her his their them him she he they this that one me show " +
    "find want need like where who having being getting while"
  ).split(" "),
);

export const PHOTO_SEARCH_SYNONYMS: readonly (readonly string[])[] = [
  ["mother", "mum", "mom", "mummy", "mama"],
  ["father", "dad", "daddy", "papa"],
  ["parent", "parents"],
  ["bride", "wife", "iyawo"],
  ["groom", "husband", "oko"],
  ["couple", "newlywed", "newlyweds", "bride and groom"],
  ["gele", "headtie", "headwrap", "head tie", "head wrap"],
  ["asoebi", "aso ebi", "aso-ebi", "uniform"],
  ["agbada", "kaftan", "babanriga"],
  ["dance", "dancing", "dances", "danced", "dancefloor"],
  ["spray", "spraying", "sprayed", "money", "naira", "cash"],
  ["laugh", "laughing", "laughs", "smile", "smiling", "smiles", "joy", "happy"],
  ["cry", "crying", "tears", "emotional", "teary"],
  ["kiss", "kissing", "kisses"],
  ["hug", "hugging", "hugs", "embrace", "embracing"],
  ["ring", "rings", "band"],
  ["cake", "cutting", "cut"],
  ["kid", "kids", "child", "children", "baby", "babies", "flower girl", "page boy"],
  ["friend", "friends", "squad"],
  ["bridesmaid", "bridesmaids", "maid of honour", "maid of honor", "chief bridesmaid"],
  ["groomsman", "groomsmen", "best man"],
  ["church", "ceremony", "altar", "vows", "aisle"],
  ["reception", "party", "dinner", "banquet"],
  ["traditional", "trad", "engagement", "introduction"],
  ["entrance", "entry", "arrival", "arrives", "walks in", "walking in"],
  ["first dance", "couple dance"],
  ["portrait", "posed", "pose", "posing"],
  ["candid", "unposed", "natural"],
  ["detail", "details", "decor", "decoration", "flowers", "bouquet", "table"],
  ["family", "relatives", "family portrait", "group"],
  ["elder", "elders", "grandmother", "grandfather", "grandma", "grandpa", "granny"],
  ["mc", "host", "compere"],
  ["toast", "toasting", "champagne", "cheers", "glass"],
  ["shoe", "shoes", "heels"],
  ["dress", "gown", "wedding dress"],
  ["outdoor", "outside", "garden", "sunset", "golden hour"],
  ["night", "evening", "dark", "lights"],
];

export const PHOTO_SEARCH_EXAMPLES = [
  "bride with her mother",
  "cake cutting",
  "groomsmen laughing",
  "gele close-up",
  "first dance",
];

/** A word reduced to its stem, so "dancing", "dances" and "dance" meet. */
export function stemWord(raw: string): string {
  let word = raw.replace(/[^a-z0-9]/g, "");
  if (word.length > 5 && word.endsWith("ing")) word = word.slice(0, -3);
  else if (word.length > 4 && (word.endsWith("ed") || word.endsWith("es")))
    word = word.slice(0, -2);
  else if (word.length > 3 && word.endsWith("s") && !word.endsWith("ss")) word = word.slice(0, -1);
  if (word.length > 3 && word.endsWith("e")) word = word.slice(0, -1);
  if (word.length > 3 && word[word.length - 1] === word[word.length - 2]) word = word.slice(0, -1);
  return word;
}

const rawWords = (text: string) =>
  text
    .toLowerCase()
    .replace(/[_-]/g, " ")
    .split(/[^a-z0-9]+/)
    .filter(Boolean);

/** The stemmed search words of a text, without one-letter and stop words. */
export function searchWords(text: string): string[] {
  return rawWords(text)
    .filter((word) => word.length > 1 && !STOP_WORDS.has(word))
    .map(stemWord)
    .filter(Boolean);
}

export const normalPhrase = (text: string) => searchWords(text).join(" ");

const SYNONYMS: ReadonlyMap<string, ReadonlySet<string>> = (() => {
  const groups = PHOTO_SEARCH_SYNONYMS.map((group) =>
    group.map(normalPhrase).filter((phrase) => phrase.length > 0),
  );
  const map = new Map<string, Set<string>>();
  for (const group of groups) {
    for (const phrase of group) {
      const set = map.get(phrase) ?? new Set<string>();
      for (const other of group) set.add(other);
      map.set(phrase, set);
    }
  }
  return map;
})();

interface SearchField {
  phrase: string;
  words: Set<string>;
  weight: number;
}

const text = (value: unknown) => (typeof value === "string" ? value : "");
const list = (value: unknown) =>
  Array.isArray(value) ? value.filter((entry) => typeof entry === "string").join(" ") : "";

const fieldCache = new WeakMap<object, { fields: SearchField[]; descriptionWords: number }>();

function photoFields(photo: LayoutPhoto) {
  const cached = fieldCache.get(photo);
  if (cached) return cached;
  const field = (value: string, weight: number): SearchField => {
    const words = searchWords(value);
    return { phrase: ` ${words.join(" ")} `, words: new Set(words), weight };
  };
  const kind = [photo.shot_type, photo.subject_focus, photo.relationship_type].map(text).join(" ");
  const built = {
    fields: [
      field(text(photo.description), 3),
      field(text(photo.scene), 2),
      field(text(photo.moment_key), 1.5),
      field(text(photo.event_name), 1.5),
      field(kind, 1),
      field(list(photo.arc_roles), 0.75),
    ].filter((entry) => entry.words.size > 0),
    descriptionWords: searchWords(text(photo.description)).length,
  };
  fieldCache.set(photo, built);
  return built;
}

/** The query's terms: its words, plus adjacent word pairs that are known phrases. */
export function queryTerms(query: string): string[] {
  const terms = searchWords(query);
  const raw = rawWords(query);
  for (let i = 0; i + 1 < raw.length; i++) {
    const pair = normalPhrase(`${raw[i]} ${raw[i + 1]}`);
    if (SYNONYMS.has(pair)) terms.push(pair);
  }
  return [...new Set(terms)];
}

function termScore(variants: Iterable<string>, fields: readonly SearchField[]): number {
  let best = 0;
  for (const field of fields) {
    for (const variant of variants) {
      const exact = variant.includes(" ")
        ? field.phrase.includes(` ${variant} `)
        : field.words.has(variant);
      if (exact) best = Math.max(best, field.weight);
      else if (variant.length >= 5 && [...field.words].some((word) => word.startsWith(variant))) {
        best = Math.max(best, 0.6 * field.weight);
      }
    }
  }
  return best;
}

export interface PhotoSearchResult<P extends LayoutPhoto = LayoutPhoto> {
  photo: P;
  score: number;
  matched: number;
}

const storyRank = (photo: LayoutPhoto) =>
  typeof photo.story_rank === "number" && Number.isFinite(photo.story_rank) ? photo.story_rank : 50;

export function searchPhotos<P extends LayoutPhoto>(
  query: string,
  photos: readonly P[],
  limit = 30,
): PhotoSearchResult<P>[] {
  const terms = queryTerms(query).map((term) => SYNONYMS.get(term) ?? new Set([term]));
  if (!terms.length) return [];
  const wholeQuery = query.trim().toLowerCase();
  const results: PhotoSearchResult<P>[] = [];
  for (const photo of photos) {
    const { fields, descriptionWords } = photoFields(photo);
    let matched = 0;
    let score = 0;
    for (const variants of terms) {
      const best = termScore(variants, fields);
      if (best > 0) {
        matched += 1;
        score += best;
      }
    }
    if (!matched) continue;
    if (descriptionWords > 0) score += (matched * 2) / Math.sqrt(Math.max(4, descriptionWords));
    if (wholeQuery.length > 3 && text(photo.description).toLowerCase().includes(wholeQuery)) {
      score += 4;
    }
    results.push({ photo, score, matched });
  }
  results.sort(
    (a, b) => b.matched - a.matched || b.score - a.score || storyRank(b.photo) - storyRank(a.photo),
  );
  return results.slice(0, limit);
}
