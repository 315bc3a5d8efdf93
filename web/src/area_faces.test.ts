// @vitest-environment node
import { readdirSync } from "node:fs";
import { fileURLToPath } from "node:url";
import path from "node:path";
import ts from "typescript";

// An area's index.ts is its face: it hands out what other areas use and nothing more, and code
// inside an area reaches its own modules by path. A name nobody outside uses is a door left open
// that the next change has to keep working; this test reads the whole page with the compiler and
// names every such door.

const WEB = fileURLToPath(new URL("..", import.meta.url));
const SRC = path.join(WEB, "src");

/** Names an area exports though no other area imports them, each with why it stays. */
const KEPT_WITHOUT_OUTSIDE_USE: Record<string, string> = {};

type Faces = Map<string, { exported: Set<string>; usedOutside: Set<string> }>;

function areaNames(): string[] {
  return readdirSync(SRC, { withFileTypes: true })
    .filter((entry) => entry.isDirectory())
    .map((entry) => entry.name);
}

function createPageProgram(): ts.Program {
  const configPath = path.join(WEB, "tsconfig.json");
  const config = ts.readConfigFile(configPath, (file) => ts.sys.readFile(file));
  const parsed = ts.parseJsonConfigFileContent(config.config, ts.sys, WEB);
  return ts.createProgram(parsed.fileNames, { ...parsed.options, noEmit: true });
}

/** The area a source file belongs to; files directly under src/ belong to "root". */
function areaOf(fileName: string): string | undefined {
  const relative = path.relative(SRC, fileName);
  if (relative.startsWith("..") || path.isAbsolute(relative)) return undefined;
  const parts = relative.split(path.sep);
  return parts.length === 1 ? "root" : parts[0];
}

function indexArea(fileName: string): string | undefined {
  const relative = path.relative(SRC, fileName).split(path.sep);
  return relative.length === 2 && relative[1] === "index.ts" ? relative[0] : undefined;
}

/** The area whose index.ts `specifier` resolves to, if it names one. */
function faceNamedBy(checker: ts.TypeChecker, specifier: ts.Node): string | undefined {
  const declaration = checker.getSymbolAtLocation(specifier)?.declarations?.[0];
  return declaration && ts.isSourceFile(declaration) ? indexArea(declaration.fileName) : undefined;
}

/** Every name a file takes from another area's face, as (area, name) pairs. */
function namesTakenFromFaces(
  checker: ts.TypeChecker,
  file: ts.SourceFile,
): { area: string; name: string }[] {
  const taken: { area: string; name: string }[] = [];
  const namespaces = new Map<string, string>();
  const visit = (node: ts.Node): void => {
    if (ts.isImportDeclaration(node)) {
      const area = faceNamedBy(checker, node.moduleSpecifier);
      const clause = node.importClause;
      if (area && clause) {
        if (clause.name) taken.push({ area, name: "default" });
        const bindings = clause.namedBindings;
        if (bindings && ts.isNamedImports(bindings)) {
          for (const element of bindings.elements) {
            taken.push({ area, name: (element.propertyName ?? element.name).text });
          }
        } else if (bindings && ts.isNamespaceImport(bindings)) {
          namespaces.set(bindings.name.text, area);
        }
      }
    } else if (ts.isExportDeclaration(node) && node.moduleSpecifier) {
      const area = faceNamedBy(checker, node.moduleSpecifier);
      if (area && node.exportClause && ts.isNamedExports(node.exportClause)) {
        for (const element of node.exportClause.elements) {
          taken.push({ area, name: (element.propertyName ?? element.name).text });
        }
      }
    } else if (ts.isImportTypeNode(node) && node.qualifier) {
      const area = faceNamedBy(checker, node.argument);
      const first = ts.isQualifiedName(node.qualifier) ? leftmost(node.qualifier) : node.qualifier;
      if (area) taken.push({ area, name: first.text });
    } else if (ts.isCallExpression(node) && node.expression.kind === ts.SyntaxKind.ImportKeyword) {
      // import("../area").then((module) => module.Name): the names read off the loaded module.
      const [specifier] = node.arguments;
      const area = specifier && faceNamedBy(checker, specifier);
      if (area) taken.push(...propertiesReadAfterImport(node).map((name) => ({ area, name })));
    } else if (
      ts.isPropertyAccessExpression(node) &&
      ts.isIdentifier(node.expression) &&
      namespaces.has(node.expression.text)
    ) {
      taken.push({ area: namespaces.get(node.expression.text)!, name: node.name.text });
    } else if (
      ts.isQualifiedName(node) &&
      ts.isIdentifier(node.left) &&
      namespaces.has(node.left.text)
    ) {
      taken.push({ area: namespaces.get(node.left.text)!, name: node.right.text });
    }
    ts.forEachChild(node, visit);
  };
  visit(file);
  return taken;
}

function leftmost(name: ts.QualifiedName): ts.Identifier {
  let left: ts.EntityName = name;
  while (ts.isQualifiedName(left)) left = left.left;
  return left;
}

function propertiesReadAfterImport(call: ts.CallExpression): string[] {
  const names: string[] = [];
  const collect = (node: ts.Node): void => {
    if (ts.isPropertyAccessExpression(node)) names.push(node.name.text);
    ts.forEachChild(node, collect);
  };
  const then = call.parent;
  if (ts.isPropertyAccessExpression(then) && ts.isCallExpression(then.parent)) {
    then.parent.arguments.forEach(collect);
  }
  return names;
}

function readFaces(): { faces: Faces; ownFaceImports: string[] } {
  const program = createPageProgram();
  const checker = program.getTypeChecker();
  const faces: Faces = new Map();
  for (const area of areaNames()) {
    const index = program.getSourceFile(path.join(SRC, area, "index.ts"));
    const module = index && checker.getSymbolAtLocation(index);
    const exported = new Set(module ? checker.getExportsOfModule(module).map((s) => s.name) : []);
    faces.set(area, { exported, usedOutside: new Set() });
  }
  const ownFaceImports: string[] = [];
  for (const file of program.getSourceFiles()) {
    const area = areaOf(file.fileName);
    if (!area || file.isDeclarationFile) continue;
    for (const taken of namesTakenFromFaces(checker, file)) {
      if (taken.area === area) {
        ownFaceImports.push(path.relative(SRC, file.fileName));
      } else {
        faces.get(taken.area)?.usedOutside.add(taken.name);
      }
    }
  }
  return { faces, ownFaceImports: [...new Set(ownFaceImports)].sort() };
}

describe("area faces", () => {
  const { faces, ownFaceImports } = readFaces();

  it("finds every area's face and what the others take from it", () => {
    expect(faces.get("bookings")?.usedOutside).toContain("BookingsScreen");
    expect(faces.get("lib")?.usedOutside).toContain("invoke");
    expect(faces.get("app")?.usedOutside).toContain("startPage");
  });

  it.each([...faces.keys()])("%s exports only what other areas import", (area) => {
    const { exported, usedOutside } = faces.get(area)!;
    const unused = [...exported]
      .filter((name) => !usedOutside.has(name) && !(`${area}.${name}` in KEPT_WITHOUT_OUTSIDE_USE))
      .sort();
    expect(unused).toEqual([]);
  });

  it("keeps no allowance for a name that is now imported or gone", () => {
    const stale = Object.keys(KEPT_WITHOUT_OUTSIDE_USE).filter((key) => {
      const [area, name] = key.split(".");
      const face = faces.get(area);
      return !face || !face.exported.has(name) || face.usedOutside.has(name);
    });
    expect(stale).toEqual([]);
  });

  it("has code inside an area reach its own modules by path, not through its face", () => {
    expect(ownFaceImports).toEqual([]);
  });
});
