// Inter bold, carried with the page and loaded only with the PDF writer.
export { default } from "@expo-google-fonts/inter/700Bold/Inter_700Bold.ttf?inline";
