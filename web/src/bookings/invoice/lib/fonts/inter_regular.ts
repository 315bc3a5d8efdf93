// Inter regular, carried with the page and loaded only with the PDF writer.
export { default } from "@expo-google-fonts/inter/400Regular/Inter_400Regular.ttf?inline";
